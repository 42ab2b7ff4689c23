// UTF-16 and UTF-8, and the checks and conversions between them and Windows-1252.

#include "lookup/text/utf_text.h"

#include <bit>
#include <cstdint>

#include "lookup/text/ansi_text.h"
#include "lookup/text/utf16_decoder.h"
#include "lookup/text/utf8_units.h"

namespace ostrivel::lookup {

std::string ToUtf8(std::u16string_view text) {
  // The units' bytes as they lie in memory, decoded a piece at a time so that the text grows as a
  // string appended to, not at once to the most it could be.
  constexpr std::size_t kPieceUnits = 1 << 16;
  Utf16Decoder decoder(std::endian::native == std::endian::big);
  std::string out;
  out.reserve(text.size());
  for (std::size_t at = 0; at < text.size(); at += kPieceUnits) {
    const std::u16string_view piece = text.substr(at, kPieceUnits);
    const std::size_t size = out.size();
    out.resize(size + Utf16Decoder::MostUtf8Size(2 * piece.size()));
    out.resize(size + decoder.ToUtf8(std::string_view(reinterpret_cast<const char*>(piece.data()),
                                                      2 * piece.size()),
                                     out.data() + size));
  }
  const std::size_t size = out.size();
  out.resize(size + 3);
  out.resize(size + decoder.FinishUtf8(out.data() + size));
  return out;
}

std::u16string FromUtf8(std::string_view text) {
  std::u16string out;
  out.reserve(text.size());
  const auto* bytes = reinterpret_cast<const unsigned char*>(text.data());
  const std::size_t size = text.size();
  for (std::size_t i = 0; i < size;) {
    unsigned char lead = bytes[i];
    if (lead < 0x80) {
      out += static_cast<char16_t>(lead);
      ++i;
      continue;
    }
    const std::size_t length = Utf8Length(lead);
    bool whole = !IsContinuation(lead) && i + length <= size;
    for (std::size_t k = 1; whole && k < length; ++k) whole = IsContinuation(bytes[i + k]);
    if (!whole) {
      out += u'\uFFFD';
      ++i;
      continue;
    }
    char32_t code = lead & (0x7F >> length);
    for (std::size_t k = 1; k < length; ++k) code = (code << 6) | (bytes[i + k] & 0x3F);
    if (code >= 0x10000) {
      code -= 0x10000;
      out += static_cast<char16_t>(0xD800 + (code >> 10));
      out += static_cast<char16_t>(0xDC00 + (code & 0x3FF));
    } else {
      out += static_cast<char16_t>(code);
    }
    i += length;
  }
  return out;
}

bool IsValidUtf8(std::string_view text) {
  const auto* bytes = reinterpret_cast<const unsigned char*>(text.data());
  const std::size_t size = text.size();
  std::size_t i = 0;
  while (i < size) {
    // Plain ASCII is by far the most common; skip it eight bytes at a time.
    while (i + 8 <= size) {
      std::uint64_t word;
      __builtin_memcpy(&word, bytes + i, 8);
      if (word & 0x8080808080808080ULL) break;
      i += 8;
    }
    if (i >= size) break;
    unsigned char lead = bytes[i];
    if (lead < 0x80) {
      ++i;
      continue;
    }
    std::size_t length;
    unsigned char low = 0x80, high = 0xBF;  // the range of the second byte
    if (lead >= 0xC2 && lead <= 0xDF) {
      length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
      length = 3;
      if (lead == 0xE0) low = 0xA0;   // overlong
      if (lead == 0xED) high = 0x9F;  // surrogates
    } else if (lead >= 0xF0 && lead <= 0xF4) {
      length = 4;
      if (lead == 0xF0) low = 0x90;   // overlong
      if (lead == 0xF4) high = 0x8F;  // above U+10FFFF
    } else {
      return false;
    }
    if (i + length > size || bytes[i + 1] < low || bytes[i + 1] > high) return false;
    for (std::size_t k = 2; k < length; ++k) {
      if (!IsContinuation(bytes[i + k])) return false;
    }
    i += length;
  }
  return true;
}

bool IsAscii(std::string_view text) {
  for (char c : text) {
    if (c & 0x80) return false;
  }
  return true;
}

std::string AnsiToUtf8(std::string_view text) {
  return IsAscii(text) ? std::string(text) : ToUtf8(FromAnsi(text));
}

std::string Utf8ToAnsi(std::string_view text) {
  return IsAscii(text) ? std::string(text) : ToAnsi(FromUtf8(text));
}

}  // namespace ostrivel::lookup
