// Numbers in the 80-bit extended precision of x86 processors, worked in portable code, in which
// the amount of a total-due text is computed the same way on every processor.

#pragma once

#include <cstdint>

namespace ostrivel::lookup {

// A number in the 80-bit extended precision of x86 processors, worked in portable code, so that
// amounts come out the same on every processor: a 64-bit mantissa, each operation rounded to the
// nearest, ties to even. The exponent is not bounded; a value beyond the range of a double
// converts to infinity or zero all the same.
class ExtendedFloat {
 public:
  // The integer, exactly.
  explicit ExtendedFloat(std::uint64_t integer);

  ExtendedFloat operator*(const ExtendedFloat& other) const;
  ExtendedFloat operator/(const ExtendedFloat& other) const;  // `other` not zero

  // The value is Mantissa() * 2^Exponent(); the mantissa is 0 or has its top bit set.
  std::uint64_t Mantissa() const { return mantissa_; }
  std::int64_t Exponent() const { return exponent_; }

  // Rounded to the nearest double, ties to even, a subnormal where it is that small, infinity
  // beyond the largest.
  double ToDouble() const;

 private:
  ExtendedFloat(std::uint64_t mantissa, std::int64_t exponent)
      : mantissa_(mantissa), exponent_(exponent) {}
  // bits * 2^exponent rounded to a 64-bit mantissa, where `below` tells that the exact value has
  // more, nonzero bits beneath those of `bits`.
  static ExtendedFloat Rounded(unsigned __int128 bits, std::int64_t exponent, bool below);

  std::uint64_t mantissa_;  // 0, or with its top bit set
  std::int64_t exponent_;   // the value is mantissa_ * 2^exponent_
};

}  // namespace ostrivel::lookup
