// The portable extended-precision arithmetic against the processor's own.

#include "lookup/reports/extended_float.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>

namespace ostrivel::lookup {
namespace {

constexpr bool kNativeExtended = std::numeric_limits<long double>::digits == 64;

// Whether the portable number is exactly the processor's own extended one.
void ExpectSame(const ExtendedFloat& portable, long double native) {
  EXPECT_EQ(portable.ToDouble(), static_cast<double>(native));
  if (native == 0) {
    EXPECT_EQ(portable.Mantissa(), 0u);
    return;
  }
  int exponent = 0;
  const long double fraction = std::frexp(native, &exponent);  // in [0.5, 1)
  EXPECT_EQ(portable.Mantissa(), static_cast<std::uint64_t>(std::ldexp(fraction, 64)));
  EXPECT_EQ(portable.Exponent(), exponent - 64);
}

// Products and quotients of random integers, in chains long enough to reach far beyond the range
// of a double both ways and into its subnormals, rounded as the x86 processor's own extended
// precision rounds them.
TEST(ExtendedFloat, RoundsAsTheProcessorsExtendedPrecision) {
  if (!kNativeExtended) GTEST_SKIP() << "long double is not the 80-bit extended format here";
  std::mt19937_64 random(11);
  for (int round = 0; round < 20000; ++round) {
    // Small factors as well as full 64-bit ones, so that exact results and ties come up too.
    auto integer = [&] { return round % 3 ? random() >> (random() % 64) : random() % 1000 + 1; };
    std::uint64_t first = integer();
    ExtendedFloat portable(first);
    long double native = first;
    for (int step = 0; step < 40 && std::isfinite(native) && native != 0; ++step) {
      const std::uint64_t factor = integer() | 1;
      if (random() % 2) {
        portable = portable * ExtendedFloat(factor);
        native *= factor;
      } else {
        portable = portable / ExtendedFloat(factor);
        native /= factor;
      }
      if (!std::isfinite(native) || native == 0) break;
      ExpectSame(portable, native);
      if (HasFailure()) return;
    }
  }
}

TEST(ExtendedFloat, ConvertsToTheNearestDoubleAtTheEdgesOfItsRange) {
  const struct {
    std::uint64_t integer;
    int powerOfTwo;  // the number is the integer times 2^powerOfTwo
    double expected;
  } cases[] = {
      {1, -1074, std::ldexp(1.0, -1074)},  // the least subnormal
      {1, -1075, 0.0},                     // half of it: a tie, to the even zero
      {3, -1076, std::ldexp(1.0, -1074)},  // three quarters of it
      {3, -1075, std::ldexp(2.0, -1074)},  // one and a half: a tie, to the even two
      {(1ULL << 53) - 1, 971, std::numeric_limits<double>::max()},
      {(1ULL << 54) - 1, 970, std::numeric_limits<double>::infinity()},  // rounds past the max
      {1, 1024, std::numeric_limits<double>::infinity()},
      {(1ULL << 53) + 1, 0, 9007199254740992.0},  // a tie, to the even mantissa
      {(1ULL << 53) + 3, 0, 9007199254740996.0},
  };
  for (const auto& c : cases) {
    // Scale by halves or twos, each exact.
    ExtendedFloat number(c.integer);
    for (int i = 0; i < c.powerOfTwo; ++i) number = number * ExtendedFloat(2);
    for (int i = 0; i > c.powerOfTwo; --i) number = number / ExtendedFloat(2);
    EXPECT_EQ(number.ToDouble(), c.expected) << c.integer << " * 2^" << c.powerOfTwo;
  }
}

}  // namespace
}  // namespace ostrivel::lookup
