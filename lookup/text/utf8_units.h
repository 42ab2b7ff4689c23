// UTF-8 one character at a time: how many bytes a character takes by its first byte, and the bytes
// of a code point.

#pragma once

#include <cstddef>

namespace ostrivel::lookup {

// Whether the byte goes on a character that an earlier byte started.
constexpr bool IsContinuation(unsigned char byte) { return (byte & 0xC0) == 0x80; }

// How many bytes the character that starts with `lead` takes, read from the lead byte alone: a byte
// that starts no well-formed character (a continuation byte, 0xF8 and up) still gets a length, and
// whether the character is well-formed is for IsValidUtf8 to tell.
constexpr std::size_t Utf8Length(unsigned char lead) {
  return lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 1;
}

// Writes the UTF-8 form of the code point at `out`, which has room for four bytes; gives the bytes
// written. A surrogate gets its three-byte form, as a lone one in UTF-16 text keeps it.
inline std::size_t PutUtf8(char* out, char32_t code) {
  if (code < 0x80) {
    out[0] = static_cast<char>(code);
    return 1;
  }
  if (code < 0x800) {
    out[0] = static_cast<char>(0xC0 | (code >> 6));
    out[1] = static_cast<char>(0x80 | (code & 0x3F));
    return 2;
  }
  if (code < 0x10000) {
    out[0] = static_cast<char>(0xE0 | (code >> 12));
    out[1] = static_cast<char>(0x80 | ((code >> 6) & 0x3F));
    out[2] = static_cast<char>(0x80 | (code & 0x3F));
    return 3;
  }
  out[0] = static_cast<char>(0xF0 | (code >> 18));
  out[1] = static_cast<char>(0x80 | ((code >> 12) & 0x3F));
  out[2] = static_cast<char>(0x80 | ((code >> 6) & 0x3F));
  out[3] = static_cast<char>(0x80 | (code & 0x3F));
  return 4;
}

}  // namespace ostrivel::lookup
