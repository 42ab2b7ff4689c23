// UTF-16 code units: from the bytes of a file in either byte order, and the halves of a pair.

#pragma once

namespace ostrivel::lookup {

// The code unit that two bytes, `first` before `second` in the file, make in the given byte order.
constexpr char16_t Utf16Unit(unsigned char first, unsigned char second, bool bigEndian) {
  return static_cast<char16_t>(bigEndian ? first << 8 | second : second << 8 | first);
}

constexpr bool IsHighSurrogate(char32_t unit) { return unit >= 0xD800 && unit <= 0xDBFF; }
constexpr bool IsLowSurrogate(char32_t unit) { return unit >= 0xDC00 && unit <= 0xDFFF; }

// The code point of a pair: a high surrogate followed by a low one.
constexpr char32_t PairCode(char32_t high, char32_t low) {
  return 0x10000 + ((high - 0xD800) << 10) + (low - 0xDC00);
}

}  // namespace ostrivel::lookup
