// Plain decoding of lender and lookup files and their 8-bit text, for the fuzz targets and the
// tests to check the program's own against.

#include "fuzz/plain_text.h"

#include <array>
#include <cstdint>

namespace ostrivel::fuzz {
namespace {

// Turns file bytes into UTF-16 by one of three decoders, chosen from the leading bytes. The lookup
// list's text is built on that result, with line breaks and the end cut afterwards. Both
// directions of the 8-bit mapping go through one function and this table, so they cannot drift
// apart.
constexpr std::array<char16_t, 32> kHighControls = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

// Bytes outside 0x80 to 0x9F are their own code, so 0xE9 gives U+00E9, while 0x80 takes entry 0,
// U+20AC.
char16_t Windows1252Character(unsigned char byte) {
  return byte >= 0x80 && byte < 0xA0 ? kHighControls[byte - 0x80] : byte;
}

bool IsContinuation(unsigned char byte) { return (byte & 0xC0) == 0x80; }

std::optional<std::u16string> DecodeUtf8(std::string_view bytes) {
  std::u16string text;
  for (std::size_t at = 0; at < bytes.size();) {
    const auto lead = static_cast<unsigned char>(bytes[at]);
    std::size_t length = 0;
    std::uint32_t code = 0;
    unsigned char low = 0x80, high = 0xBF;  // the allowed range of the second byte
    if (lead < 0x80) {
      length = 1;
      code = lead;
    } else if (lead >= 0xC2 && lead <= 0xDF) {
      length = 2;
      code = lead & 0x1F;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
      length = 3;
      code = lead & 0x0F;
      if (lead == 0xE0) low = 0xA0;   // no overlong form
      if (lead == 0xED) high = 0x9F;  // no surrogate
    } else if (lead >= 0xF0 && lead <= 0xF4) {
      length = 4;
      code = lead & 0x07;
      if (lead == 0xF0) low = 0x90;   // no overlong form
      if (lead == 0xF4) high = 0x8F;  // nothing above U+10FFFF
    } else {
      return std::nullopt;
    }
    // A sequence cut off by the end of the input fails here, before the loop could read past it.
    if (at + length > bytes.size()) return std::nullopt;
    for (std::size_t i = 1; i < length; ++i) {
      const auto byte = static_cast<unsigned char>(bytes[at + i]);
      if (!IsContinuation(byte) || (i == 1 && (byte < low || byte > high))) return std::nullopt;
      // Each continuation byte adds six bits: C3 A9 starts as 0x03 and becomes 0xE9.
      code = code << 6 | (byte & 0x3F);
    }
    // Codes past 16 bits become a surrogate pair: U+1F600 leaves 0xF600, which gives D83D and
    // DE00.
    if (code >= 0x10000) {
      text += static_cast<char16_t>(0xD800 + ((code - 0x10000) >> 10));
      text += static_cast<char16_t>(0xDC00 + ((code - 0x10000) & 0x3FF));
    } else {
      text += static_cast<char16_t>(code);
    }
    at += length;
  }
  return text;
}

std::optional<std::u16string> DecodeUtf16(std::string_view bytes, bool bigEndian) {
  if (bytes.size() == 1) return std::nullopt;
  std::u16string text;
  // Stops before an unpaired last byte, so three bytes give one unit; no bytes after the mark give
  // empty text. Surrogates are not checked for pairing.
  for (std::size_t at = 0; at + 1 < bytes.size(); at += 2) {
    const auto first = static_cast<unsigned char>(bytes[at]);
    const auto second = static_cast<unsigned char>(bytes[at + 1]);
    text += static_cast<char16_t>(bigEndian ? first << 8 | second : second << 8 | first);
  }
  return text;
}

}  // namespace

std::u16string FromWindows1252(std::string_view bytes) {
  std::u16string text;
  for (char byte : bytes) text += Windows1252Character(static_cast<unsigned char>(byte));
  return text;
}

// Searches the forward mapping, so U+20AC gives 0x80 but U+0080 gives -1, as no byte maps to it.
int Windows1252Byte(char16_t character) {
  for (int byte = 0; byte < 256; ++byte) {
    if (Windows1252Character(static_cast<unsigned char>(byte)) == character) return byte;
  }
  return -1;
}

std::optional<std::u16string> DecodeByMark(std::string_view bytes) {
  if (bytes.starts_with("\xEF\xBB\xBF")) return DecodeUtf8(bytes.substr(3));
  if (bytes.starts_with("\xFF\xFE")) return DecodeUtf16(bytes.substr(2), false);
  if (bytes.starts_with("\xFE\xFF")) return DecodeUtf16(bytes.substr(2), true);
  return FromWindows1252(bytes);
}

std::optional<std::u16string> PlainLookupListText(std::string_view bytes) {
  const std::optional<std::u16string> decoded = DecodeByMark(bytes);
  if (!decoded) return std::nullopt;
  std::u16string text;
  for (std::size_t at = 0; at < decoded->size(); ++at) {
    const char16_t unit = (*decoded)[at];
    // CR LF is taken as one break, by skipping the LF; otherwise it would come out as two.
    if (unit == u'\r' && at + 1 < decoded->size() && (*decoded)[at + 1] == u'\n') {
      text += u"\r\n";
      ++at;
    } else if (unit == u'\r' || unit == u'\n') {
      text += u"\r\n";
    } else {
      text += unit;
    }
  }
  // Without a U+0000, find gives npos and substr keeps the whole text.
  return text.substr(0, text.find(u'\0'));
}

// Tabs and line breaks go as well as spaces, but U+00A0 stays; text of nothing else becomes empty.
std::u16string PlainRightTrim(std::u16string_view text) {
  std::u16string trimmed(text);
  while (!trimmed.empty() && trimmed.back() <= 0x20) trimmed.pop_back();
  return trimmed;
}

}  // namespace ostrivel::fuzz
