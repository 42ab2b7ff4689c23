// Numbers in the 80-bit extended precision of x86 processors, worked in portable code, in which
// the amount of a total-due text is computed the same way on every processor.

#include "lookup/reports/extended_float.h"

#include <bit>
#include <cmath>
#include <limits>

namespace ostrivel::lookup {
namespace {

using Wide = unsigned __int128;

int BitWidth(Wide bits) {
  const auto high = static_cast<std::uint64_t>(bits >> 64);
  return high != 0 ? 64 + std::bit_width(high) : std::bit_width(static_cast<std::uint64_t>(bits));
}

// Whether dropping `rest`, of `drop` bits, from a kept part ending in `lastKept` rounds it up, to
// the nearest and ties to even; `below` tells of nonzero bits beneath `rest`.
bool RoundsUp(Wide rest, int drop, bool lastKept, bool below) {
  const Wide half = Wide{1} << (drop - 1);
  return rest > half || (rest == half && (below || lastKept));
}

}  // namespace

ExtendedFloat::ExtendedFloat(std::uint64_t integer) : mantissa_(0), exponent_(0) {
  if (integer != 0) *this = Rounded(integer, 0, false);
}

ExtendedFloat ExtendedFloat::Rounded(Wide bits, std::int64_t exponent, bool below) {
  const int width = BitWidth(bits);
  if (width <= 64) {
    return {static_cast<std::uint64_t>(bits << (64 - width)), exponent - (64 - width)};
  }
  const int drop = width - 64;
  auto mantissa = static_cast<std::uint64_t>(bits >> drop);
  exponent += drop;
  if (RoundsUp(bits & ((Wide{1} << drop) - 1), drop, mantissa & 1, below) && ++mantissa == 0) {
    mantissa = std::uint64_t{1} << 63;
    ++exponent;
  }
  return {mantissa, exponent};
}

ExtendedFloat ExtendedFloat::operator*(const ExtendedFloat& other) const {
  if (mantissa_ == 0 || other.mantissa_ == 0) return ExtendedFloat(0);
  return Rounded(Wide{mantissa_} * other.mantissa_, exponent_ + other.exponent_, false);
}

ExtendedFloat ExtendedFloat::operator/(const ExtendedFloat& other) const {
  if (mantissa_ == 0) return ExtendedFloat(0);
  // A quotient of 64 or 65 bits; one more bit when it has 64, so that a bit beyond the mantissa
  // is known.
  const Wide dividend = Wide{mantissa_} << 64;
  Wide quotient = dividend / other.mantissa_;
  Wide remainder = dividend % other.mantissa_;
  std::int64_t exponent = exponent_ - other.exponent_ - 64;
  if (BitWidth(quotient) == 64) {
    remainder <<= 1;
    quotient <<= 1;
    if (remainder >= other.mantissa_) {
      quotient |= 1;
      remainder -= other.mantissa_;
    }
    --exponent;
  }
  return Rounded(quotient, exponent, remainder != 0);
}

double ExtendedFloat::ToDouble() const {
  if (mantissa_ == 0) return 0.0;
  // The value lies in [2^top, 2^(top + 1)); a normal double keeps 53 bits of it, a subnormal one
  // fewer, down to none at all below half the least subnormal.
  const std::int64_t top = exponent_ + 63;
  if (top > std::numeric_limits<double>::max_exponent - 1) {
    return std::numeric_limits<double>::infinity();
  }
  constexpr std::int64_t kLeastNormal = std::numeric_limits<double>::min_exponent - 1;
  const std::int64_t kept = top >= kLeastNormal ? 53 : 53 - (kLeastNormal - top);
  if (kept < 0) return 0.0;
  const int drop = static_cast<int>(64 - kept);
  auto rounded = static_cast<std::uint64_t>(Wide{mantissa_} >> drop);
  if (RoundsUp(Wide{mantissa_} & ((Wide{1} << drop) - 1), drop, rounded & 1, false)) ++rounded;
  return std::ldexp(static_cast<double>(rounded), static_cast<int>(exponent_ + drop));
}

}  // namespace ostrivel::lookup
