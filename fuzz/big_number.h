// Whole numbers of any size, for the exact arithmetic of the total-due checks.

#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace ostrivel::fuzz {

// A non-negative integer of any size, for exact arithmetic in the checks of the fuzz targets.
// Plain and slow on purpose: every operation is the schoolbook one.
class BigNumber {
 public:
  BigNumber() = default;
  explicit BigNumber(std::uint64_t value);

  static BigNumber PowerOfTen(std::size_t exponent);

  bool IsZero() const { return limbs_.empty(); }
  std::size_t BitLength() const;
  bool Bit(std::size_t index) const;

  void MultiplyBy(std::uint32_t factor);
  void ShiftLeft(std::size_t bits);
  void SetBit(std::size_t index);
  // Subtracts a number not larger than this one.
  void Subtract(const BigNumber& other);
  // Divides by a small divisor and gives the remainder.
  std::uint32_t DivideBy(std::uint32_t divisor);

  std::string Decimal() const;

  friend int Compare(const BigNumber& a, const BigNumber& b);
  friend BigNumber operator*(const BigNumber& a, const BigNumber& b);

 private:
  void Trim();

  std::vector<std::uint32_t> limbs_;  // least significant first, no zero limb at the top
};

// numerator / denominator, for a quotient below 2^128: the quotient, and where the remainder
// stands against half the denominator (-1 below, 0 exactly half, 1 above).
struct Division {
  unsigned __int128 quotient = 0;
  int remainderAgainstHalf = -1;
};
Division Divide(const BigNumber& numerator, const BigNumber& denominator);

// The positive rational numerator / denominator rounded to nearest, ties to even, to a mantissa of
// `bits` bits (below 2^bits) times 2^exponent, the exponent no lower than minExponent.
struct Rounded {
  std::uint64_t mantissa = 0;
  std::int64_t exponent = 0;
};
Rounded RoundRational(const BigNumber& numerator, const BigNumber& denominator, int bits,
                      std::int64_t minExponent);

}  // namespace ostrivel::fuzz
