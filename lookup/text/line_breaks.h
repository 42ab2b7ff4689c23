// Where lines end, in a lender file and in a lookup list alike: CR, LF and CR LF each end a line.

#pragma once

#include <cstddef>
#include <string_view>

namespace ostrivel::lookup {

// The end of the line that starts at `start`, and in `next` where the next line starts: after a
// line's text one CR and then one LF are skipped, so LF CR ends two lines. A line that runs to the
// end of the text ends there, with `next` the text's size.
template <typename Char>
std::size_t LineEnd(std::basic_string_view<Char> text, std::size_t start, std::size_t& next) {
  std::size_t end = start;
  while (end < text.size() && text[end] != Char('\r') && text[end] != Char('\n')) ++end;
  next = end;
  if (next < text.size() && text[next] == Char('\r')) ++next;
  if (next < text.size() && text[next] == Char('\n')) ++next;
  return end;
}

// The text without the one line break at its end, if it has one.
inline std::string_view WithoutLineBreak(std::string_view text) {
  std::size_t size = text.size();
  if (size > 0 && text[size - 1] == '\n') --size;
  if (size > 0 && text[size - 1] == '\r') --size;
  return text.substr(0, size);
}

}  // namespace ostrivel::lookup
