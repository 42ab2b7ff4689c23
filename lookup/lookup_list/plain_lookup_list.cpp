// The lookup list where nothing shows it: its lines as they stand between CR LF breaks.

#include "lookup/lookup_list/plain_lookup_list.h"

#include <algorithm>
#include <utility>

namespace ostrivel::lookup {

void PlainLookupList::SetText(std::u16string text) {
  wide_.clear();
  narrow_.clear();
  starts_.clear();
  // Room for a start after every LF, as every line but the last ends with one: the starts are then
  // not copied as they grow.
  starts_.reserve(std::count(text.begin(), text.end(), u'\n') + 1);
  std::size_t start = 0;
  for (std::size_t at = text.find(u"\r\n"); at != std::u16string::npos;
       at = text.find(u"\r\n", start)) {
    starts_.push_back(start);
    start = at + 2;
  }
  if (start < text.size()) starts_.push_back(start);
  if (std::all_of(text.begin(), text.end(), [](char16_t unit) { return unit < 0x100; })) {
    narrow_.assign(text.begin(), text.end());
  } else {
    wide_ = std::move(text);
  }
}

namespace {

// The characters of bytes that each hold a character's code.
std::u16string Widened(std::string_view narrow) {
  std::u16string wide(narrow.size(), u'\0');
  std::transform(narrow.begin(), narrow.end(), wide.begin(),
                 [](char byte) { return static_cast<char16_t>(static_cast<unsigned char>(byte)); });
  return wide;
}

}  // namespace

std::u16string PlainLookupList::Text() const { return narrow_.empty() ? wide_ : Widened(narrow_); }

std::pair<std::size_t, std::size_t> PlainLookupList::Bounds(std::int32_t index) const {
  const std::size_t start = starts_[index];
  const std::size_t size = narrow_.empty() ? wide_.size() : narrow_.size();
  // A line ends at the CR LF before the next line's start; the last one at the next CR LF, if any.
  if (index + 1 < static_cast<std::int32_t>(starts_.size())) return {start, starts_[index + 1] - 2};
  std::size_t end = size;
  for (std::size_t at = start; at + 1 < size; ++at) {
    const char16_t unit = narrow_.empty() ? wide_[at] : static_cast<unsigned char>(narrow_[at]);
    const char16_t following =
        narrow_.empty() ? wide_[at + 1] : static_cast<unsigned char>(narrow_[at + 1]);
    if (unit == u'\r' && following == u'\n') {
      end = at;
      break;
    }
  }
  return {start, end};
}

std::u16string PlainLookupList::Line(std::int32_t index) {
  if (index < 0 || index >= LineCount()) return {};
  const auto [start, end] = Bounds(index);
  if (!narrow_.empty()) return Widened(std::string_view(narrow_).substr(start, end - start));
  return wide_.substr(start, end - start);
}

}  // namespace ostrivel::lookup
