// The lookup list where nothing shows it: its lines as they stand between CR LF breaks.

#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>

#include "lookup/lookup_list/lookup_list.h"
#include "lookup/platform/large_vector.h"

namespace ostrivel::lookup {

// A lookup list that does not wrap: every text line between CR LF breaks is one line, and a last
// empty line does not count. It stands in for the list box where nothing is shown, as in the batch
// command. A text whose characters all lie below U+0100, as an 8-bit lookup file's mostly do, is
// held a byte a character: a list of a million lines is then half the size.
class PlainLookupList final : public LookupList {
 public:
  void SetText(std::u16string text) override;
  std::u16string Text() const;
  bool IsEmpty() override { return wide_.empty() && narrow_.empty(); }

  std::int32_t LineCount() override { return static_cast<std::int32_t>(starts_.size()); }

  // An index at or beyond the count gives the empty text.
  std::u16string Line(std::int32_t index) override;

 private:
  // The line's start and end in the text.
  std::pair<std::size_t, std::size_t> Bounds(std::int32_t index) const;

  std::u16string wide_;  // the text as it came, unless it is held in narrow_
  std::string narrow_;   // the text a byte a character, each byte the character's code
  LargeVector<std::size_t> starts_;
};

}  // namespace ostrivel::lookup
