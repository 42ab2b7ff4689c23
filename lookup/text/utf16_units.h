// UTF-16 code units from the bytes of a file, in either byte order.

#pragma once

namespace ostrivel::lookup {

// The code unit that two bytes, `first` before `second` in the file, make in the given byte order.
constexpr char16_t Utf16Unit(unsigned char first, unsigned char second, bool bigEndian) {
  return static_cast<char16_t>(bigEndian ? first << 8 | second : second << 8 | first);
}

}  // namespace ostrivel::lookup
