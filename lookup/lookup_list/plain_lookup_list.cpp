// The lookup list where nothing shows it: its lines as they stand between CR LF breaks.

#include "lookup/lookup_list/plain_lookup_list.h"

#include <algorithm>

namespace ostrivel::lookup {

void PlainLookupList::SetText(std::u16string text) {
  text_ = std::move(text);
  starts_.clear();
  // Room for a start after every LF, as every line but the last ends with one: the starts are then
  // not copied as they grow.
  starts_.reserve(std::count(text_.begin(), text_.end(), u'\n') + 1);
  std::size_t start = 0;
  for (std::size_t at = text_.find(u"\r\n"); at != std::u16string::npos;
       at = text_.find(u"\r\n", start)) {
    starts_.push_back(start);
    start = at + 2;
  }
  if (start < text_.size()) starts_.push_back(start);
}

std::u16string_view PlainLookupList::Line(std::int32_t index) const {
  if (index < 0 || index >= LineCount()) return {};
  const std::size_t start = starts_[index];
  // A line ends at the CR LF before the next line's start; the last one at the next CR LF, if any.
  std::size_t end = index + 1 < LineCount() ? starts_[index + 1] - 2 : text_.find(u"\r\n", start);
  if (end == std::u16string::npos) end = text_.size();
  return std::u16string_view(text_).substr(start, end - start);
}

}  // namespace ostrivel::lookup
