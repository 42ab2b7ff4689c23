// The lookup list as a run reads it: its lines one at a time, from wherever the list is held or
// shown.

#pragma once

#include <cstdint>
#include <string>

namespace ostrivel::lookup {

// The lookup list a run looks its parcel numbers up from. Where a window shows the list, its lines
// are the rows the box shows, read from the box when asked, so that they reflect edits made while
// the run lets the window handle its events.
class LookupList {
 public:
  // Whether the list holds no text at all; a single blank or line break is not empty.
  virtual bool IsEmpty() = 0;

  // A last empty line does not count. An index at or beyond the count gives the empty text.
  virtual std::int32_t LineCount() = 0;
  virtual std::u16string Line(std::int32_t index) = 0;

  // Replaces the whole list with the text of a lookup file (line breaks CR LF), which a window then
  // shows. Throws EInvalidOperation when the list cannot hold it, leaving the list as it was.
  virtual void SetText(std::u16string text) = 0;

 protected:
  ~LookupList() = default;
};

}  // namespace ostrivel::lookup
