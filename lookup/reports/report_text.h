// The texts of the reports and the status label: found lines, progress, the total, and the
// trimming of a list line.

#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace ostrivel::lookup {

// The found line: the parcel number, one blank, and the total-due text right-aligned in a field of
// 19 bytes; a longer total-due text is taken whole.
std::string FoundLine(std::string_view parcelNumber, std::string_view totalDueText);

// The bytes of the found line for texts of these lengths.
inline std::size_t FoundLineBytes(std::size_t parcelNumberBytes, std::size_t totalDueBytes) {
  return parcelNumberBytes + 1 + std::max<std::size_t>(totalDueBytes, 19);
}

// The same, written at `to`, with room for FoundLineBytes; gives the end of what was written.
char* WriteFoundLine(char* to, std::string_view parcelNumber, std::string_view totalDueText);

// "%d of %d" for the line index and the line count.
std::u16string ProgressText(std::int32_t index, std::int32_t count);

// "Total: %.2f": fixed notation, two decimals rounded half to even from the exact value, "." as
// the decimal point whatever the locale; an infinite or not-a-number total reads "+INF", "-INF",
// "+NAN" or "-NAN".
std::u16string TotalText(double total);

// The amount as the total text writes it, without "Total: ".
std::string AmountText(double amount);

// Removes every code unit up to U+0020 from the end of the text; the start is never touched.
std::u16string_view RightTrim(std::u16string_view text);

}  // namespace ostrivel::lookup
