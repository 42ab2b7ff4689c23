// A plain lender table, slow and apart from the program's own, which the lender file target and
// the randomized tests check that table against.

#include "fuzz/plain_lender_table.h"

#include <algorithm>
#include <optional>
#include <string_view>

#include "fuzz/plain_text.h"

namespace ostrivel::fuzz {
namespace {

constexpr std::u16string_view kCandidates = u",;#\t|@*-+&";
constexpr auto npos = std::u16string::npos;

std::vector<std::u16string> SplitLines(const std::u16string& text) {
  std::vector<std::u16string> lines;
  std::size_t at = 0;
  while (at < text.size()) {
    std::size_t end = at;
    while (end < text.size() && text[end] != u'\r' && text[end] != u'\n') ++end;
    lines.push_back(text.substr(at, end - at));
    at = end;
    if (at < text.size() && text[at] == u'\r') ++at;
    if (at < text.size() && text[at] == u'\n') ++at;
  }
  return lines;
}

std::size_t Quotes(const std::u16string& line) {
  return std::count(line.begin(), line.end(), u'"');
}

// For each line i while i < lines - 2: while its count of quotes is odd and still i < lines - 2,
// line i takes in line i + 1. The joined lines go to a new list, so that a record of many lines
// does not move every line after it once for each line it takes in.
void JoinRecords(std::vector<std::u16string>& lines) {
  std::vector<std::u16string> joined;
  std::size_t next = 0;  // the first line not yet taken
  while (next < lines.size()) {
    // Line i is joined.size() and the current count of lines is i + 1 + the lines not yet taken,
    // so i < lines - 2 holds while at least two lines are not yet taken.
    std::u16string line = std::move(lines[next++]);
    std::size_t count = Quotes(line);
    while (count % 2 == 1 && lines.size() - next >= 2) {
      line += u"\r\n";
      line += lines[next];
      count += Quotes(lines[next++]);
    }
    joined.push_back(std::move(line));
  }
  lines = std::move(joined);
}

int CountPlain(const std::u16string& line, char16_t candidate) {
  return static_cast<int>(std::count(line.begin(), line.end(), candidate));
}

int CountOutsideQuotes(const std::u16string& line, char16_t candidate) {
  int outside = 0;
  int inside = 0;
  char16_t open = 0;
  for (char16_t c : line) {
    if (open == 0 && (c == u'"' || c == u'\'')) {
      open = c;
    } else if (open != 0 && c == open) {
      open = 0;
    } else if (c == candidate) {
      ++(open == 0 ? outside : inside);
    }
  }
  return open == 0 ? outside : outside + inside;
}

char16_t DetectDelimiter(const std::u16string& a, const std::u16string& b) {
  char16_t chosen = 0;
  int best = 0;
  for (auto count : {CountOutsideQuotes, CountPlain}) {
    for (char16_t candidate : kCandidates) {
      if (count(a, candidate) == count(b, candidate) && count(a, candidate) > best) {
        chosen = candidate;
        best = count(a, candidate);
      }
    }
    if (chosen != 0) return chosen;
  }
  for (char16_t candidate : kCandidates) {
    const int larger = std::max(CountPlain(a, candidate), CountPlain(b, candidate));
    if (larger > best) {
      chosen = candidate;
      best = larger;
    }
  }
  return chosen;
}

std::size_t LeadingSpaces(std::u16string_view text) {
  std::size_t count = 0;
  while (count < text.size() && text[count] == u' ') ++count;
  return count;
}

// At the first character that is no quote right after a run of odd length, the run's last quote;
// a quote as the last character, whatever its run; else none.
std::size_t ClosingQuote(std::u16string_view rest) {
  std::size_t run = 0;
  for (std::size_t at = 0; at < rest.size(); ++at) {
    if (rest[at] == u'"') {
      ++run;
      if (at + 1 == rest.size()) return at;
    } else {
      if (run % 2 == 1) return at - 1;
      run = 0;
    }
  }
  return npos;
}

std::u16string PairsToOne(std::u16string_view text) {
  std::u16string out;
  for (std::size_t at = 0; at < text.size(); ++at) {
    out += text[at];
    if (text[at] == u'"' && at + 1 < text.size() && text[at + 1] == u'"') ++at;
  }
  return out;
}

std::u16string VerticalTabsToBreaks(std::u16string_view text) {
  std::u16string out;
  for (char16_t c : text) {
    if (c == u'\v') {
      out += u"\r\n";
    } else {
      out += c;
    }
  }
  return out;
}

std::vector<std::u16string> ParseLine(std::u16string_view rest, char16_t delimiter) {
  std::vector<std::u16string> fields;
  while (delimiter != 0 && rest.find(delimiter) != npos) {
    std::size_t p = rest.find(delimiter) + 1;
    const std::size_t spaces = LeadingSpaces(rest);
    rest.remove_prefix(spaces);
    p -= spaces;
    std::u16string field;
    if (!rest.empty() && rest[0] == u'"') {
      rest.remove_prefix(1);
      const std::size_t closing = ClosingQuote(rest);
      if (closing != npos) {
        field = PairsToOne(rest.substr(0, closing));
        rest.remove_prefix(closing + 1);
      }
      if (rest.find(delimiter) != npos) p = rest.find(delimiter) + 1;
    } else {
      field = rest.substr(0, p - 1);
    }
    fields.push_back(VerticalTabsToBreaks(field));
    rest.remove_prefix(std::min(p, rest.size()));
  }
  if (!rest.empty()) {
    rest.remove_prefix(std::min(LeadingSpaces(rest), rest.size() - 1));
    std::u16string field(rest);
    if (rest[0] == u'"') {
      rest.remove_prefix(1);
      if (!rest.empty() && rest.back() == u'"') rest.remove_suffix(1);
      field = PairsToOne(rest);
    }
    fields.push_back(VerticalTabsToBreaks(field));
  }
  return fields;
}

}  // namespace

PlainLenderTable::Load PlainLenderTable::LoadFromBytes(std::string_view bytes) {
  if (bytes.empty()) return Load::NothingRead;
  const std::optional<std::u16string> decoded = DecodeByMark(bytes);
  if (!decoded) return Load::EncodingError;
  std::vector<std::u16string> lines = SplitLines(decoded->substr(0, decoded->find(u'\0')));
  if (lines.empty()) return Load::FileIsEmpty;
  JoinRecords(lines);
  const char16_t delimiter = DetectDelimiter(lines[0], lines.size() > 1 ? lines[1] : u"");

  // A load writes only the cells its fields reach.
  cells_.resize(std::max(cells_.size(), lines.size()));
  for (std::size_t row = 0; row < lines.size(); ++row) {
    const std::vector<std::u16string> fields = ParseLine(lines[row], delimiter);
    std::vector<std::u16string>& cells = cells_[row];
    if (cells.size() < fields.size()) cells.resize(fields.size());
    std::copy(fields.begin(), fields.end(), cells.begin());
    colCount_ = std::max(colCount_, static_cast<std::int32_t>(fields.size()));
  }
  rowCount_ = static_cast<std::int32_t>(lines.size());
  return Load::Loaded;
}

std::int32_t PlainLenderTable::ColumnByHeader(std::u16string_view header) const {
  for (std::int32_t col = 0; col < colCount_; ++col) {
    if (Cell(col, 0) == header) return col;
  }
  return -1;
}

void PlainLenderTable::RemoveCols(std::int32_t colIndex, std::int32_t count) {
  count = std::min(count, colCount_ - colIndex);
  if (count < 1) return;
  for (std::int32_t row = 0; row < rowCount_ && row < static_cast<std::int32_t>(cells_.size());
       ++row) {
    std::vector<std::u16string>& cells = cells_[row];
    if (static_cast<std::int32_t>(cells.size()) <= colIndex) continue;
    cells.erase(cells.begin() + colIndex,
                cells.begin() + std::min<std::ptrdiff_t>(colIndex + count, cells.size()));
  }
  colCount_ = std::max(colCount_ - count, 1);
}

std::u16string PlainLenderTable::Cell(std::int32_t col, std::int32_t row) const {
  if (row >= static_cast<std::int32_t>(cells_.size()) ||
      col >= static_cast<std::int32_t>(cells_[row].size())) {
    return u"";
  }
  return cells_[row][col];
}

void PlainLenderTable::Clear() {
  for (std::int32_t row = 0; row < rowCount_ && row < static_cast<std::int32_t>(cells_.size());
       ++row) {
    std::vector<std::u16string>& cells = cells_[row];
    for (std::int32_t col = 0; col < colCount_ && col < static_cast<std::int32_t>(cells.size());
         ++col) {
      cells[col].clear();
    }
  }
}

}  // namespace ostrivel::fuzz
