// Whole numbers of any size, for the exact arithmetic of the total-due checks.

#include "fuzz/big_number.h"

#include <algorithm>

namespace ostrivel::fuzz {

// Zero leaves limbs_ empty, the form that IsZero, BitLength and Compare rely on. A value of 2^32 +
// 5 becomes the limbs 5, 1.
BigNumber::BigNumber(std::uint64_t value) {
  while (value != 0) {
    limbs_.push_back(static_cast<std::uint32_t>(value));
    value >>= 32;
  }
}

BigNumber BigNumber::PowerOfTen(std::size_t exponent) {
  BigNumber power(1);
  // 10^9 is the largest power of ten that fits a 32-bit factor, so an exponent of 20 takes two of
  // these steps and two by ten.
  for (; exponent >= 9; exponent -= 9) power.MultiplyBy(1'000'000'000);
  for (; exponent > 0; --exponent) power.MultiplyBy(10);
  return power;
}

std::size_t BigNumber::BitLength() const {
  if (limbs_.empty()) return 0;
  // Every limb below the top one counts in full; the limbs 0, 5 give 32 + 3 = 35 bits.
  std::size_t length = 32 * (limbs_.size() - 1);
  for (std::uint32_t top = limbs_.back(); top != 0; top >>= 1) ++length;
  return length;
}

bool BigNumber::Bit(std::size_t index) const {
  return index / 32 < limbs_.size() && (limbs_[index / 32] >> (index % 32) & 1) != 0;
}

void BigNumber::MultiplyBy(std::uint32_t factor) {
  std::uint64_t carry = 0;
  for (std::uint32_t& limb : limbs_) {
    // The product of two 32-bit values plus a carry below 2^32 still fits 64 bits.
    carry += static_cast<std::uint64_t>(limb) * factor;
    limb = static_cast<std::uint32_t>(carry);
    carry >>= 32;
  }
  if (carry != 0) limbs_.push_back(static_cast<std::uint32_t>(carry));
  // A factor of 0 leaves only zero limbs, which must go for the number to count as zero.
  Trim();
}

void BigNumber::SetBit(std::size_t index) {
  // Divide sets bit 0 on a remainder that may still be zero, and so have no limb to hold it.
  if (limbs_.size() <= index / 32) limbs_.resize(index / 32 + 1, 0);
  limbs_[index / 32] |= 1U << (index % 32);
}

void BigNumber::ShiftLeft(std::size_t bits) {
  // Zero must stay without limbs; inserting low ones would leave zero limbs at the top.
  if (limbs_.empty()) return;
  limbs_.insert(limbs_.begin(), bits / 32, 0);
  const unsigned shift = bits % 32;
  // Shifting a 32-bit limb right by 32 - 0 would be undefined.
  if (shift == 0) return;
  std::uint32_t carry = 0;
  for (std::uint32_t& limb : limbs_) {
    const std::uint32_t next = limb >> (32 - shift);
    limb = limb << shift | carry;
    carry = next;
  }
  if (carry != 0) limbs_.push_back(carry);
}

void BigNumber::Subtract(const BigNumber& other) {
  std::int64_t borrow = 0;
  for (std::size_t i = 0; i < limbs_.size(); ++i) {
    std::int64_t difference = static_cast<std::int64_t>(limbs_[i]) - borrow -
                              (i < other.limbs_.size() ? other.limbs_[i] : 0);
    // A limb of 3 less 5 gives -2, stored as 2^32 - 2 with 1 borrowed from the next limb.
    borrow = difference < 0;
    limbs_[i] = static_cast<std::uint32_t>(difference + (borrow << 32));
  }
  Trim();
}

std::uint32_t BigNumber::DivideBy(std::uint32_t divisor) {
  std::uint64_t remainder = 0;
  // Works from the top limb down. The remainder carried on is below the divisor, so each partial
  // quotient fits one limb. The divisor must not be 0.
  for (auto limb = limbs_.rbegin(); limb != limbs_.rend(); ++limb) {
    remainder = remainder << 32 | *limb;
    *limb = static_cast<std::uint32_t>(remainder / divisor);
    remainder %= divisor;
  }
  Trim();
  return static_cast<std::uint32_t>(remainder);
}

std::string BigNumber::Decimal() const {
  if (limbs_.empty()) return "0";
  BigNumber rest = *this;
  std::string digits;
  while (!rest.IsZero()) digits += static_cast<char>('0' + rest.DivideBy(10));
  // Dividing by ten yields the lowest digit first.
  std::reverse(digits.begin(), digits.end());
  return digits;
}

void BigNumber::Trim() {
  while (!limbs_.empty() && limbs_.back() == 0) limbs_.pop_back();
}

int Compare(const BigNumber& a, const BigNumber& b) {
  // More limbs means a larger number only because neither has a zero limb at the top.
  if (a.limbs_.size() != b.limbs_.size()) return a.limbs_.size() < b.limbs_.size() ? -1 : 1;
  for (std::size_t i = a.limbs_.size(); i-- > 0;) {
    if (a.limbs_[i] != b.limbs_[i]) return a.limbs_[i] < b.limbs_[i] ? -1 : 1;
  }
  return 0;
}

BigNumber operator*(const BigNumber& a, const BigNumber& b) {
  BigNumber product;
  product.limbs_.assign(a.limbs_.size() + b.limbs_.size(), 0);
  for (std::size_t i = 0; i < a.limbs_.size(); ++i) {
    std::uint64_t carry = 0;
    for (std::size_t j = 0; j < b.limbs_.size(); ++j) {
      // Even the largest values fit: (2^32 - 1)^2 + 2(2^32 - 1) is exactly 2^64 - 1.
      carry += static_cast<std::uint64_t>(a.limbs_[i]) * b.limbs_[j] + product.limbs_[i + j];
      product.limbs_[i + j] = static_cast<std::uint32_t>(carry);
      carry >>= 32;
    }
    // Earlier rows ended one limb lower, so this limb is still 0 and can be assigned.
    product.limbs_[i + b.limbs_.size()] = static_cast<std::uint32_t>(carry);
  }
  product.Trim();
  return product;
}

Division Divide(const BigNumber& numerator, const BigNumber& denominator) {
  // Long division, one bit at a time.
  Division division;
  BigNumber remainder;
  // The remainder is below the denominator before each step, so after doubling one subtraction is
  // enough. For 7 / 2 the quotient goes 0, 1, 3 and the remainder ends at 1.
  for (std::size_t bit = numerator.BitLength(); bit-- > 0;) {
    remainder.ShiftLeft(1);
    if (numerator.Bit(bit)) remainder.SetBit(0);
    division.quotient <<= 1;
    if (Compare(remainder, denominator) >= 0) {
      remainder.Subtract(denominator);
      division.quotient |= 1;
    }
  }
  // Comparing twice the remainder with the denominator avoids halving an odd one; for 7 / 2 it is
  // 2 against 2, exactly half.
  remainder.ShiftLeft(1);
  division.remainderAgainstHalf = Compare(remainder, denominator);
  return division;
}

Rounded RoundRational(const BigNumber& numerator, const BigNumber& denominator, int bits,
                      std::int64_t minExponent) {
  // numerator / denominator lies in [2^(n-d-1), 2^(n-d+1)) for bit lengths n and d, so this
  // exponent leaves a quotient of bits or bits + 1 bits.
  std::int64_t exponent = static_cast<std::int64_t>(numerator.BitLength()) -
                          static_cast<std::int64_t>(denominator.BitLength()) - bits;
  // Where minExponent wins, the quotient has fewer bits and may round to 0.
  exponent = std::max(exponent, minExponent);
  const unsigned __int128 limit = static_cast<unsigned __int128>(1) << bits;
  // A quotient one bit too long is divided afresh at the next exponent, so that rounding happens
  // once, from an exact remainder. For 7 / 2 with 2 bits, exponent -1 gives 14 / 2 = 7, not below
  // 4; exponent 0 gives 3 and exactly half, which rounds up to 4.
  for (;; ++exponent) {
    BigNumber scaledNumerator = numerator;
    BigNumber scaledDenominator = denominator;
    if (exponent >= 0) {
      scaledDenominator.ShiftLeft(static_cast<std::size_t>(exponent));
    } else {
      scaledNumerator.ShiftLeft(static_cast<std::size_t>(-exponent));
    }
    const Division division = Divide(scaledNumerator, scaledDenominator);
    if (division.quotient >= limit) continue;
    unsigned __int128 mantissa = division.quotient;
    if (division.remainderAgainstHalf > 0 ||
        (division.remainderAgainstHalf == 0 && (mantissa & 1) != 0)) {
      ++mantissa;
    }
    // Rounding up can reach 2^bits, one too many; halving loses nothing, as that is a power of
    // two. The 4 above becomes 2 with exponent 1.
    if (mantissa == limit) {
      mantissa >>= 1;
      ++exponent;
    }
    return {static_cast<std::uint64_t>(mantissa), exponent};
  }
}

}  // namespace ostrivel::fuzz
