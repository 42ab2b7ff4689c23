/*
 * Turns the bytes of a lender file into rows, a delimiter and the width of the widest row. The
 * constructor removes the byte-order mark, settles the encoding and then runs three steps whose
 * order matters: FindRows records where rows start, DetectDelimiter reads the first two rows, and
 * MeasureRows splits the rows by the delimiter found. Rows are kept as offsets into text_, which
 * is a view into bytes_ or reencoded_, so the buffer it points into must stay unchanged.
 */
#include "lookup/lender_file.h"

#include <algorithm>
#include <array>

#include "lookup/csv_fields.h"
#include "lookup/errors.h"
#include "lookup/utf_text.h"

namespace ostrivel::lookup {
namespace {

// The order settles ties: a later candidate must beat the best count, so a comma wins over a
// semicolon found equally often.
constexpr std::array<char, 10> kCandidates = {',', ';', '#', '\t', '|', '@', '*', '-', '+', '&'};

std::string Utf16AsUtf8(std::string_view bytes, bool bigEndian) {
  if (bytes.size() == 1) throw EEncodingError();
  std::u16string text(bytes.size() / 2, u'\0');
  for (std::size_t i = 0; i < text.size(); ++i) {
    auto first = static_cast<unsigned char>(bytes[2 * i]);
    auto second = static_cast<unsigned char>(bytes[2 * i + 1]);
    text[i] = bigEndian ? static_cast<char16_t>(first << 8 | second)
                        : static_cast<char16_t>(second << 8 | first);
  }
  return ToUtf8(text);
}

// The end of the line that starts at `start`, and where the next line starts: after a line's text
// one CR and then one LF are skipped.
std::size_t LineEnd(std::string_view text, std::size_t start, std::size_t& next) {
  std::size_t end = start;
  while (end < text.size() && text[end] != '\r' && text[end] != '\n') ++end;
  next = end;
  if (next < text.size() && text[next] == '\r') ++next;
  if (next < text.size() && text[next] == '\n') ++next;
  return end;
}

// Either kind of quote opens a stretch and only the same kind closes it, so the apostrophe in
// "it's" within double quotes changes nothing. For the line a,"b,c" the comma count is 1; for the
// unclosed a,"b,c it is 2.
int CountOutsideQuotes(std::string_view line, char candidate) {
  int outside = 0;
  int inside = 0;
  char quote = '\0';
  for (char c : line) {
    if (quote == '\0') {
      if (c == '"' || c == '\'') {
        quote = c;
      } else if (c == candidate) {
        ++outside;
      }
    } else if (c == quote) {
      quote = '\0';
    } else if (c == candidate) {
      ++inside;
    }
  }
  // A line that ends inside a stretch counts what its stretches hold as well.
  return quote == '\0' ? outside : outside + inside;
}

int CountPlain(std::string_view line, char candidate) {
  return static_cast<int>(std::count(line.begin(), line.end(), candidate));
}

}  // namespace

// Prefers a candidate found equally often in both lines, first outside quotes and then anywhere,
// taking the highest count. For "a;b;c" and "1,5;2;3" the semicolon is chosen with 2 and 2, as the
// comma counts 0 and 1.
char DetectDelimiter(std::string_view firstLine, std::string_view secondLine) {
  char chosen = '\0';
  // Starting at 0 keeps out a candidate that is in neither line, whose counts would otherwise
  // agree.
  int best = 0;
  for (auto count : {CountOutsideQuotes, CountPlain}) {
    for (char candidate : kCandidates) {
      int first = count(firstLine, candidate);
      if (first == count(secondLine, candidate) && first > best) {
        chosen = candidate;
        best = first;
      }
    }
    if (chosen != '\0') return chosen;
  }
  // No candidate agreed, as happens when the second line is empty; the one most frequent in either
  // line is taken, and '\0' remains if there is none.
  for (char candidate : kCandidates) {
    int larger = std::max(CountPlain(firstLine, candidate), CountPlain(secondLine, candidate));
    if (larger > best) {
      chosen = candidate;
      best = larger;
    }
  }
  return chosen;
}

LenderFile::LenderFile(FileBytes bytes, std::int32_t maxRows, std::int32_t ignoreRows)
    : bytes_(std::move(bytes)) {
  std::string_view text = bytes_.View();
  ByteOrderMark mark = ByteOrderMarkOf(text);
  text.remove_prefix(MarkLength(mark));
  switch (mark) {
    case ByteOrderMark::Utf8:
      if (!IsValidUtf8(text)) throw EEncodingError();
      break;
    case ByteOrderMark::Utf16LittleEndian:
    case ByteOrderMark::Utf16BigEndian:
      reencoded_ = Utf16AsUtf8(text, mark == ByteOrderMark::Utf16BigEndian);
      text = reencoded_;
      // The original bytes can go only now that text points into reencoded_ instead of into them.
      bytes_ = FileBytes();
      break;
    case ByteOrderMark::None:
      ansi_ = true;
      break;
  }
  // The text ends at its first NUL character; without one, find gives npos and all of it is kept.
  text_ = text.substr(0, text.find('\0'));

  FindRows(maxRows, ignoreRows);
  DetectDelimiter();
  MeasureRows();
}

void LenderFile::FindRows(std::int32_t maxRows, std::int32_t ignoreRows) {
  std::size_t position = 0;
  if (ignoreRows > 0) {
    std::size_t lines = 0;
    // LineEnd takes its start by value, so one variable can serve as both the start and the next
    // position.
    for (std::size_t at = 0; at < text_.size(); ++lines) LineEnd(text_, at, at);
    // Lines are skipped only if at least one remains: with 3 lines, ignoring 2 leaves one, but
    // ignoring 3 skips nothing.
    if (static_cast<std::size_t>(ignoreRows) < lines) {
      for (std::int32_t i = 0; i < ignoreRows; ++i) LineEnd(text_, position, position);
    }
  }

  // Whether the current row has an odd number of double quotes so far, and so takes in the next
  // line. The lines a,"b then c then d" first form one row, from which the last line is split off
  // again below.
  bool oddQuotes = false;
  std::size_t linesInRow = 0;
  std::size_t lastLineStart = 0;
  while (position < text_.size()) {
    std::size_t lineStart = position;
    std::size_t lineEnd = LineEnd(text_, lineStart, position);
    bool odd = std::count(text_.begin() + lineStart, text_.begin() + lineEnd, '"') % 2 == 1;
    if (oddQuotes) {
      ++linesInRow;
      oddQuotes = oddQuotes != odd;
    } else {
      rowStarts_.push_back(lineStart);
      linesInRow = 1;
      oddQuotes = odd;
    }
    lastLineStart = lineStart;
  }
  if (rowStarts_.empty()) throw FileIsEmpty();
  // A line is taken in only when another line follows it, so the last line is always a row.
  if (linesInRow > 1) rowStarts_.push_back(lastLineStart);
  std::size_t end = text_.size();
  // A limit of 0 or less means no limit. Otherwise the text ends where the first dropped row
  // starts, so this must be read before the resize.
  if (maxRows > 0 && rowStarts_.size() > static_cast<std::size_t>(maxRows)) {
    end = rowStarts_[maxRows];
    rowStarts_.resize(maxRows);
  }
  // One entry more than there are rows, so that the end of a row is the next entry for the last
  // row too.
  rowStarts_.push_back(end);
}

// The result points into text_ or into scratch, so it holds only until the caller changes scratch
// or passes it in again.
std::string_view LenderFile::RowText(std::int32_t row, std::string& scratch) const {
  std::size_t start = rowStarts_[row];
  std::size_t end = rowStarts_[row + 1];
  std::string_view text = text_.substr(start, end - start);
  if (text.ends_with("\r\n")) {
    text.remove_suffix(2);
  } else if (text.ends_with('\r') || text.ends_with('\n')) {
    text.remove_suffix(1);
  }
  // A row of one line needs no joining and is returned without a copy.
  if (std::none_of(text.begin(), text.end(), [](char c) { return c == '\r' || c == '\n'; })) {
    return text;
  }

  scratch.clear();
  for (std::size_t at = 0;;) {
    std::size_t next;
    std::size_t lineEnd = LineEnd(text, at, next);
    scratch.append(text.substr(at, lineEnd - at));
    // A break at the very end still leads here: the next round starts at the end of the text and
    // adds an empty line.
    if (lineEnd == text.size()) break;
    scratch += "\r\n";
    at = next;
  }
  return scratch;
}

void LenderFile::DetectDelimiter() {
  // Two buffers, because both rows are in use at once and a shared one would be overwritten by the
  // second.
  std::string first, second;
  std::string_view lineA = RowText(0, first);
  std::string_view lineB = RowCount() > 1 ? RowText(1, second) : std::string_view();
  // The qualifier is needed because the member function hides the free one of the same name.
  delimiter_ = lookup::DetectDelimiter(lineA, lineB);
}

void LenderFile::MeasureRows() {
  std::string scratch;
  for (std::int32_t row = 0; row < RowCount(); ++row) {
    widestRow_ = std::max(widestRow_, CountFields(RowText(row, scratch), delimiter_));
  }
}

}  // namespace ostrivel::lookup
