// The fields of one lender file row, by the loader's rules.

#include "lookup/lender_file/csv_fields.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <utility>

#include "lookup/lender_file/block_masks.h"
#include "lookup/text/ansi_text.h"
#include "lookup/text/utf8_units.h"
#include "lookup/text/utf_text.h"

namespace ostrivel::lookup {
namespace {

constexpr auto npos = std::string_view::npos;

const auto MasksOf = ScanBlockMasks().masks;

std::size_t LeadingBlanks(std::string_view text) {
  std::size_t count = 0;
  while (count < text.size() && text[count] == ' ') ++count;
  return count;
}

}  // namespace

std::size_t FieldSplitter::ClosingQuote(std::size_t start) {
  const std::size_t end = line_.size();
  std::size_t run = start;
  while (run < end && line_[run] == '"') ++run;
  if (run == end) return run > start ? end - 1 : npos;  // a quote as the line's last character
  if ((run - start) % 2 == 1) return run - 1;
  if (noClosingQuoteFrom_ != npos && start >= noClosingQuoteFrom_) return npos;

  std::size_t quotes = 0;
  for (std::size_t i = run + 1; i < end; ++i) {
    if (line_[i] == '"') {
      ++quotes;
      if (i == end - 1) return i;
    } else {
      if (quotes % 2 == 1) return i - 1;
      quotes = 0;
    }
  }
  noClosingQuoteFrom_ = start;
  return npos;
}

std::size_t FieldSplitter::UnitsOfBytes(std::size_t from, std::size_t bytes) const {
  if (!utf8_) return bytes;
  std::size_t units = 0;
  for (std::size_t i = from; i < from + bytes; ++i) {
    const auto byte = static_cast<unsigned char>(line_[i]);
    if ((byte & 0xC0) != 0x80) units += byte >= 0xF0 ? 2 : 1;  // four bytes make a pair
  }
  return units;
}

std::size_t FieldSplitter::BytesOfUnits(std::size_t from, std::size_t units, bool& halfPair) const {
  halfPair = false;
  if (!utf8_) return std::min(units, line_.size() - from);
  std::size_t at = from;
  while (units > 0 && at < line_.size()) {
    const auto byte = static_cast<unsigned char>(line_[at]);
    const std::size_t length = Utf8Length(byte);
    if (length == 4 && units == 1) {
      // The count ends between the two code units of the character; its second one stays.
      halfPair = true;
      break;
    }
    units -= std::min<std::size_t>(units, byte >= 0xF0 ? 2 : 1);
    at = std::min(line_.size(), at + length);
  }
  return at - from;
}

bool FieldSplitter::Next(RawField& field) {
  std::string_view rest = line_.substr(rest_);
  if (rest.empty()) return false;
  // Such a rest starts with a low surrogate, which is neither a blank nor a quote.
  const bool halfPair = std::exchange(halfPair_, false);

  std::size_t delimiterAt = delimiter_ != '\0' ? rest.find(delimiter_) : npos;
  if (delimiterAt == npos) {
    // The last field. Its leading blanks go, but a field of blanks keeps one.
    std::size_t blanks = std::min(LeadingBlanks(rest), rest.size() - 1);
    rest.remove_prefix(blanks);
    field = {rest, false, halfPair};
    if (rest.front() == '"') {
      rest.remove_prefix(1);
      if (!rest.empty() && rest.back() == '"') rest.remove_suffix(1);
      field = {rest, true};
    }
    rest_ = line_.size();
    return true;
  }

  // `consume` is the 1-based position of the delimiter that ends the field, relative to the rest,
  // as a count of bytes.
  std::size_t consume = delimiterAt + 1;
  std::size_t blanks = LeadingBlanks(rest);
  rest.remove_prefix(blanks);
  rest_ += blanks;
  consume -= blanks;
  if (rest.front() == '"') {
    // Counted in code units, as it may be spent on other text below.
    const std::size_t units = UnitsOfBytes(rest_, consume);
    rest.remove_prefix(1);
    rest_ += 1;
    std::size_t closing = ClosingQuote(rest_);
    if (closing != npos) {
      field = {line_.substr(rest_, closing - rest_), true};
      rest.remove_prefix(closing + 1 - rest_);
      rest_ = closing + 1;
    } else {
      field = {std::string_view(), false};
    }
    // Without a delimiter after the quoted text, the earlier position still decides how much
    // of the rest goes.
    std::size_t next = rest.find(delimiter_);
    consume = next != npos ? next + 1 : BytesOfUnits(rest_, units, halfPair_);
  } else {
    field = {rest.substr(0, consume - 1), false, halfPair};
  }
  rest_ += std::min(consume, rest.size());
  return true;
}

bool RegularField(std::string_view line, char delimiter, std::int64_t index, RawField& field) {
  if (line.empty()) return false;
  // The field's bounds are delimiters outside quotes, found 64 bytes at a time: a quote opens or
  // closes a stretch wherever it stands, so a byte is inside when an odd number of quotes precede
  // it. The last bytes are copied into a block of their own, as nothing may be read past the line.
  std::size_t start = index == 0 ? 0 : npos;
  std::size_t end = npos;
  std::int64_t passed = 0;
  std::uint64_t insideCarry = 0;  // all ones when the quotes so far are odd
  for (std::size_t base = 0; delimiter != '\0' && end == npos && base < line.size(); base += 64) {
    const std::size_t length = std::min<std::size_t>(64, line.size() - base);
    char tail[64] = {};
    const char* block = line.data() + base;
    if (length < 64) block = static_cast<const char*>(std::memcpy(tail, block, length));
    const BlockMasks masks = MasksOf(block, delimiter);
    const std::uint64_t valid = length < 64 ? (1ULL << length) - 1 : ~0ULL;
    const std::uint64_t inside = PrefixParity(masks.quotes & valid) ^ insideCarry;
    insideCarry = (inside >> 63) ? ~0ULL : 0;
    for (std::uint64_t outside = masks.delimiters & valid & ~inside; outside != 0 && end == npos;
         outside &= outside - 1) {
      const std::size_t at = base + std::countr_zero(outside);
      if (passed == index) {
        end = at;
      } else if (++passed == index) {
        start = at + 1;
      }
    }
  }
  if (end == npos) end = line.size();
  // Too few delimiters, or the line ends with the delimiter.
  if (start == npos || start == line.size()) return false;
  std::string_view text = line.substr(start, end - start);
  const bool last = end == line.size();
  // Leading blanks go; the last field keeps one if it is nothing but blanks.
  std::size_t blanks = std::min(LeadingBlanks(text), last ? text.size() - 1 : text.size());
  text.remove_prefix(blanks);
  field = {text, false};
  if (!text.empty() && text.front() == '"') {
    text.remove_prefix(1);
    if (!text.empty() && text.back() == '"') text.remove_suffix(1);
    field = {text, true};
  }
  return true;
}

bool IsStoredAsIs(const RawField& field) {
  if (field.lowSurrogateFirst || field.text.find('\v') != npos) return false;
  return !field.quoted || field.text.find('"') == npos;
}

std::string FieldText(const RawField& field) {
  std::string text;
  text.reserve(field.text.size());
  std::size_t i = 0;
  if (field.lowSurrogateFirst && field.text.size() >= 4) {
    const auto byte = [&](std::size_t at) { return static_cast<unsigned char>(field.text[at]); };
    const std::uint32_t code =
        (byte(0) & 0x07) << 18 | (byte(1) & 0x3F) << 12 | (byte(2) & 0x3F) << 6 | (byte(3) & 0x3F);
    char low[4];
    text.append(low, PutUtf8(low, 0xDC00 | ((code - 0x10000) & 0x3FF)));
    i = 4;
  }
  for (; i < field.text.size(); ++i) {
    char c = field.text[i];
    if (c == '\v') {
      text += "\r\n";
    } else {
      text += c;
      if (c == '"' && field.quoted && i + 1 < field.text.size() && field.text[i + 1] == '"') ++i;
    }
  }
  return text;
}

std::string_view FieldUtf8(const RawField& field, bool ansi, std::string& scratch) {
  const bool convert =
      ansi && std::any_of(field.text.begin(), field.text.end(), [](char c) { return c & 0x80; });
  if (IsStoredAsIs(field) && !convert) return field.text;
  std::string text = FieldText(field);
  scratch = convert ? ToUtf8(FromAnsi(text)) : std::move(text);
  return scratch;
}

void TwoFields(std::string_view line, char delimiter, bool utf8, bool regular, std::int64_t first,
               std::int64_t second, std::optional<RawField>& firstField,
               std::optional<RawField>& secondField) {
  firstField.reset();
  secondField.reset();
  if (regular) {
    RawField field;
    if (first >= 0 && RegularField(line, delimiter, first, field)) firstField = field;
    if (second >= 0 && RegularField(line, delimiter, second, field)) secondField = field;
    return;
  }
  FieldSplitter splitter(line, delimiter, utf8);
  RawField field;
  for (std::int64_t index = 0; index <= std::max(first, second) && splitter.Next(field); ++index) {
    if (index == first) firstField = field;
    if (index == second) secondField = field;
  }
}

}  // namespace ostrivel::lookup
