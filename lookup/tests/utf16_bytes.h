// UTF-16 bytes of a text, in either byte order, for the tests' fixtures.

#pragma once

#include <string>

namespace ostrivel::lookup::testing {

// The UTF-16 code units as bytes, two to a unit, in the byte order given; no byte-order mark.
inline std::string Utf16Bytes(const std::u16string& text, bool bigEndian) {
  std::string bytes;
  for (char16_t unit : text) {
    const char high = static_cast<char>(unit >> 8), low = static_cast<char>(unit & 0xFF);
    bytes += bigEndian ? high : low;
    bytes += bigEndian ? low : high;
  }
  return bytes;
}

}  // namespace ostrivel::lookup::testing
