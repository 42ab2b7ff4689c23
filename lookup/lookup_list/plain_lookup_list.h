// The lookup list where nothing shows it: its lines as they stand between CR LF breaks.

#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "lookup/platform/large_vector.h"

namespace ostrivel::lookup {

// A lookup list that does not wrap: every text line between CR LF breaks is one line, and a last
// empty line does not count. It stands in for the list box where nothing is shown, as in the batch
// command.
class PlainLookupList {
 public:
  void SetText(std::u16string text);
  const std::u16string& Text() const { return text_; }

  std::int32_t LineCount() const { return static_cast<std::int32_t>(starts_.size()); }

  // An index at or beyond the count gives the empty text.
  std::u16string_view Line(std::int32_t index) const;

 private:
  std::u16string text_;
  LargeVector<std::size_t> starts_;
};

}  // namespace ostrivel::lookup
