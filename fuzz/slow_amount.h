// The amount of a total-due text and the total's text, worked out slowly in exact arithmetic for
// the total-due target to check the program against.

#pragma once

#include <string>
#include <string_view>

namespace ostrivel::fuzz {

// What the amount of a total-due text may be, worked out apart from the program, with exact
// decimal arithmetic. The rule takes the first 19 significant digits as an integer, scales it by
// a power of ten in 80-bit precision and rounds the result to a double. Where that power is exact
// in 80-bit precision (up to 10^27) the rule gives one value, the exact product rounded to a
// 64-bit mantissa and then to a double, and lowest equals highest. A larger power is itself
// rounded, in ways the rule leaves open, so any double between the roundings of the exact value
// less and more 2^-58 of it is allowed.
struct AllowedAmount {
  double lowest = 0;
  double highest = 0;
};
AllowedAmount SlowAmountOf(std::string_view totalDueText);

// "Total: %.2f" for the total, from the exact value of the double, rounded half to even.
std::string SlowTotalText(double total);

}  // namespace ostrivel::fuzz
