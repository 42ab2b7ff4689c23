// Windows-1252, the code page of the reports and the 8-bit texts, to UTF-16 and back.

#include "lookup/text/ansi_text.h"

#include <algorithm>
#include <array>
#include <cstdint>

#include "lookup/text/utf16_units.h"

namespace ostrivel::lookup {
namespace {

// The characters of the bytes 0x80 to 0x9F; the rest of the code page is Latin-1.
constexpr std::array<char16_t, 32> kHighControls = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

struct BestFit {
  char16_t character;
  std::uint8_t byte;
};

constexpr BestFit kBestFit[] = {
#include "lookup/text/best_fit_table.inc"
};

char ByteOf(char32_t character) {
  if (character < 0x80 || (character >= 0xA0 && character <= 0xFF)) {
    return static_cast<char>(character);
  }
  for (std::size_t i = 0; i < kHighControls.size(); ++i) {
    if (kHighControls[i] == character) return static_cast<char>(0x80 + i);
  }
  if (character <= 0xFFFF) {
    const auto* fit = std::lower_bound(
        std::begin(kBestFit), std::end(kBestFit), character,
        [](const BestFit& entry, char32_t wanted) { return entry.character < wanted; });
    if (fit != std::end(kBestFit) && fit->character == character) {
      return static_cast<char>(fit->byte);
    }
  }
  return '?';
}

}  // namespace

char16_t AnsiCharacter(unsigned char byte) {
  return byte >= 0x80 && byte < 0xA0 ? kHighControls[byte - 0x80] : char16_t{byte};
}

std::string ToAnsi(std::u16string_view text) {
  // Never more bytes than code units: written in place, then cut to what was written.
  std::string out(text.size(), '\0');
  std::size_t length = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    char16_t unit = text[i];
    if (unit < 0x80) {
      out[length++] = static_cast<char>(unit);
    } else if (IsHighSurrogate(unit) && i + 1 < text.size() && IsLowSurrogate(text[i + 1])) {
      out[length++] = '?';  // no character beyond the BMP is in the code page or its best fit
      ++i;
    } else {
      out[length++] = ByteOf(unit);
    }
  }
  out.resize(length);
  return out;
}

std::u16string FromAnsi(std::string_view text) {
  std::u16string out;
  out.resize(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    out[i] = AnsiCharacter(static_cast<unsigned char>(text[i]));
  }
  return out;
}

}  // namespace ostrivel::lookup
