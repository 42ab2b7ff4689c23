// The amount of a total-due text: the decimal number at its start.

#pragma once

#include <string_view>

namespace ostrivel::lookup {

// The amount of a total-due text: the decimal number at the start of the 8-bit text, read with "."
// as its decimal point whatever the locale.
// - White space (the blank, tab, line feed, vertical tab, form feed, carriage return) before the
//   number is skipped; no byte of 0x80 or above counts as white space.
// - "+INF", "-INF", "+NAN" and "-NAN", in capitals and with their sign, give infinity or
//   not-a-number of that sign; the rest of the text is ignored.
// - Otherwise: an optional sign, digits with at most one ".", then optionally "e" or "E", a sign
//   and digits (an exponent letter without digits is the exponent 0). The number ends at the
//   first character that does not fit. A text with no digit there gives 0.
// - The first 19 significant digits, as an integer (later digits count as zeros), are scaled by the
//   power of ten in 80-bit extended precision, then rounded to double: out of range gives infinity
//   of its sign, too small gives zero.
// Never fails.
double AmountOf(std::string_view totalDueText);

// The amount, and whether the rule reads all of the text: a number with at most white space around
// it, or white space alone. A text it reads only in part, such as "1,234.56" (read as 1),
// "$1,234.56" (0) or "12.50 USD" (12.5), has an amount that is not what the report shows.
struct AmountReading {
  double amount;
  bool whole;
};
AmountReading ReadAmount(std::string_view totalDueText);

}  // namespace ostrivel::lookup
