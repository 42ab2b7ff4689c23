// The amount rule: total-due texts read as numbers, in full and in part.

#include "lookup/reports/amount.h"

#include <gtest/gtest.h>

#include <bit>
#include <clocale>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <limits>
#include <ostream>
#include <string>
#include <vector>

namespace ostrivel::lookup {
namespace {

constexpr double kInfinity = std::numeric_limits<double>::infinity();

struct AmountCase {
  std::string text;
  double amount;
};

std::string Hex(double value) {
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, "%a (%.17g)", value, value);
  return buffer;
}

// Control bytes and bytes of 0x80 or above are shown escaped, so a failing row names its text.
void PrintTo(const AmountCase& amountCase, std::ostream* os) {
  *os << '\'';
  for (const char c : amountCase.text) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte < 0x20 || byte >= 0x7F) {
      char escaped[8];
      std::snprintf(escaped, sizeof escaped, "\\x%02X", byte);
      *os << escaped;
    } else {
      *os << c;
    }
  }
  *os << "' -> " << Hex(amountCase.amount);
}

// Bit for bit, so the last bit of the mantissa and the sign of a zero count.
testing::AssertionResult SameDouble(double actual, double expected) {
  if (std::bit_cast<std::uint64_t>(actual) == std::bit_cast<std::uint64_t>(expected)) {
    return testing::AssertionSuccess();
  }
  return testing::AssertionFailure() << "read " << Hex(actual) << ", expected " << Hex(expected);
}

class AmountTest : public testing::TestWithParam<AmountCase> {};

TEST_P(AmountTest, ReadsTheAmount) {
  EXPECT_TRUE(SameDouble(AmountOf(GetParam().text), GetParam().amount));
}

INSTANTIATE_TEST_SUITE_P(TotalDueTexts, AmountTest,
                         testing::Values(AmountCase{"1532.10", 1532.1},
                                         AmountCase{"  -25.00", -25.0}, AmountCase{"+7", 7.0},
                                         AmountCase{".5", 0.5}, AmountCase{"5.", 5.0},
                                         AmountCase{"1.5e3", 1500.0}, AmountCase{"12.50 USD", 12.5},
                                         AmountCase{"1,234.56", 1.0}, AmountCase{"$1,234.56", 0.0},
                                         AmountCase{"(12.00)", 0.0}, AmountCase{"0x1A", 0.0},
                                         AmountCase{"- 5", 0.0}, AmountCase{"inf", 0.0},
                                         AmountCase{"", 0.0}));

INSTANTIATE_TEST_SUITE_P(WhiteSpaceAndSign, AmountTest,
                         testing::Values(AmountCase{"\t\n\v\f\r 42", 42.0},
                                         // No-break space and the ellipsis of Windows-1252: white
                                         // space to some classifiers, but not here.
                                         AmountCase{"\xA0"
                                                    "42",
                                                    0.0},
                                         AmountCase{"\x85"
                                                    "42",
                                                    0.0},
                                         AmountCase{"12\r\n34", 12.0}, AmountCase{"+-5", 0.0},
                                         AmountCase{"--5", 0.0}, AmountCase{"-", 0.0},
                                         AmountCase{"+", 0.0}, AmountCase{"-.", 0.0},
                                         AmountCase{"-0", -0.0}, AmountCase{"-0.00", -0.0}));

INSTANTIATE_TEST_SUITE_P(
    InfinityWords, AmountTest,
    testing::Values(AmountCase{"+INF", kInfinity}, AmountCase{"-INF", -kInfinity},
                    AmountCase{"  -INF", -kInfinity}, AmountCase{"+INFINITY", kInfinity},
                    AmountCase{"-INF123", -kInfinity}, AmountCase{"INF", 0.0},
                    AmountCase{"+inf", 0.0}, AmountCase{"-Inf", 0.0}, AmountCase{"+IN", 0.0},
                    AmountCase{"+ INF", 0.0}, AmountCase{"NAN", 0.0}, AmountCase{"+nan", 0.0}));

INSTANTIATE_TEST_SUITE_P(
    PointAndExponent, AmountTest,
    testing::Values(AmountCase{"1.2.3", 1.2}, AmountCase{"1..5", 1.0}, AmountCase{"..5", 0.0},
                    AmountCase{".", 0.0}, AmountCase{"12e", 12.0}, AmountCase{"12e+", 12.0},
                    AmountCase{"12E-", 12.0}, AmountCase{"12ex", 12.0}, AmountCase{"12e+-3", 12.0},
                    AmountCase{"1e2.5", 100.0}, AmountCase{"1E-2", 0.01}, AmountCase{"1e+2", 100.0},
                    AmountCase{"5.e3", 5000.0}, AmountCase{".5e1", 5.0},
                    AmountCase{"1.5e0003", 1500.0}, AmountCase{"1.5e-0", 1.5},
                    AmountCase{".e1", 0.0}, AmountCase{"e5", 0.0}, AmountCase{"-.e5", 0.0},
                    AmountCase{"1 e5", 1.0}, AmountCase{"1e 5", 1.0}, AmountCase{"1.5E2", 150.0}));

std::vector<AmountCase> SignificantDigitCases() {
  const std::string zeros400(400, '0');
  return {
      // 2^53 + 1 is halfway between two doubles: the 19th digit lifts the value above the half,
      // a 20th does not count, so the exact half rounds to the even neighbour 2^53.
      {"9007199254740993.001", 9007199254740994.0},
      {"9007199254740993.0001", 9007199254740992.0},
      {"9007199254740993.00000000000000000000000000009", 9007199254740992.0},
      // Digits beyond the 19th before the point still count as zeros.
      {"12345678901234567890123", 12345678901234567890000.0},
      // Too many digits for a 64-bit integer.
      {"18446744073709551616", 0x1p64},
      {"3.14159265358979323846264338327950288419716939937510", 3.141592653589793},
      // Leading zeros are not significant, before or after the point.
      {"0000000000000000000000001.5", 1.5},
      {"0.000123", 0.000123},
      {"0.00000000000000000012345", 1.2345e-19},
      {"00000000000000000000.000000000000000000001", 1e-21},
      {"1" + zeros400 + "e-400", 1.0},
      {"0." + zeros400 + "1e401", 1.0},
      {"1" + zeros400, kInfinity},
      {"-0." + zeros400 + "1", -0.0},
      {std::string(100000, '7'), kInfinity},
      // The quotient 2877 / 10^6 rounds in 80-bit precision onto the point halfway between two
      // doubles, and the tie goes to the even one above; reading straight to the nearest double
      // gives 0x1.791819d2391d5p-9.
      {"0.002877", 0x1.791819d2391d6p-9},
  };
}

INSTANTIATE_TEST_SUITE_P(SignificantDigits, AmountTest, testing::ValuesIn(SignificantDigitCases()));

INSTANTIATE_TEST_SUITE_P(
    Range, AmountTest,
    testing::Values(AmountCase{"1e308", 1e308},
                    AmountCase{"1.7976931348623157e308", std::numeric_limits<double>::max()},
                    AmountCase{"1.8e308", kInfinity}, AmountCase{"-1e309", -kInfinity},
                    AmountCase{"1e999999999", kInfinity}, AmountCase{"-1e999999999", -kInfinity},
                    AmountCase{"1e99999999999999999999999999999", kInfinity},
                    AmountCase{"1e-999999999", 0.0}, AmountCase{"-1e-400", -0.0},
                    AmountCase{"1e-99999999999999999999999999999", 0.0},
                    // 2^64 + 1: an exponent count that wraps around would read 1e1 and 1e-1.
                    AmountCase{"1e18446744073709551617", kInfinity},
                    AmountCase{"1e-18446744073709551617", 0.0}, AmountCase{"0e999999999", 0.0},
                    AmountCase{"2.2250738585072014e-308", std::numeric_limits<double>::min()},
                    AmountCase{"4.9406564584124654e-324",
                               std::numeric_limits<double>::denorm_min()},
                    AmountCase{"3e-324", std::numeric_limits<double>::denorm_min()},
                    AmountCase{"2e-324", 0.0}));

// Whether the rule reads all of the text: what it does not read is what a clerk sees in the
// report but the total does not count.
struct WholeCase {
  const char* text;
  double amount;
  bool whole;
};

std::ostream& operator<<(std::ostream& out, const WholeCase& c) {
  return out << '"' << c.text << '"';
}

class AmountReadingTest : public testing::TestWithParam<WholeCase> {};

TEST_P(AmountReadingTest, TellsWhetherTheWholeTextWasRead) {
  const AmountReading reading = ReadAmount(GetParam().text);
  EXPECT_EQ(reading.amount, GetParam().amount);
  EXPECT_EQ(reading.whole, GetParam().whole);
}

INSTANTIATE_TEST_SUITE_P(
    TotalDueTexts, AmountReadingTest,
    testing::Values(WholeCase{"1532.10", 1532.1, true}, WholeCase{"  -25.00 \t", -25, true},
                    WholeCase{"", 0, true}, WholeCase{"   ", 0, true}, WholeCase{"12e", 12, true},
                    WholeCase{"+INF", std::numeric_limits<double>::infinity(), true},
                    WholeCase{"1,234.56", 1, false}, WholeCase{"$1,234.56", 0, false},
                    WholeCase{"12.50 USD", 12.5, false}, WholeCase{"x", 0, false},
                    WholeCase{"-", 0, false},
                    WholeCase{"+INFINITY", std::numeric_limits<double>::infinity(), false},
                    WholeCase{"(12.00)", 0, false}));

TEST(AmountNotANumberTest, TakesTheSignOfTheWord) {
  const double positive = AmountOf("+NAN");
  EXPECT_TRUE(std::isnan(positive));
  EXPECT_FALSE(std::signbit(positive));

  const double negative = AmountOf("-NAN(ind) and more");
  EXPECT_TRUE(std::isnan(negative));
  EXPECT_TRUE(std::signbit(negative));
}

// Amounts are read the same under a locale whose decimal point is ",".
class AmountInCommaLocaleTest : public testing::Test {
 protected:
  void SetUp() override {
    saved_ = std::setlocale(LC_NUMERIC, nullptr);
    for (const char* name :
         {"de_DE.UTF-8", "de_DE.utf8", "de_DE", "fr_FR.UTF-8", "fr_FR.utf8", "fr_FR"}) {
      if (std::setlocale(LC_NUMERIC, name) != nullptr &&
          std::string(std::localeconv()->decimal_point) == ",") {
        return;
      }
    }
    GTEST_SKIP() << "no locale with \",\" as its decimal point is installed";
  }

  void TearDown() override { std::setlocale(LC_NUMERIC, saved_.c_str()); }

 private:
  std::string saved_;
};

TEST_F(AmountInCommaLocaleTest, DecimalPointIsAFullStop) {
  EXPECT_TRUE(SameDouble(AmountOf("1532.10"), 1532.1));
  EXPECT_TRUE(SameDouble(AmountOf("1,5"), 1.0));
  EXPECT_TRUE(SameDouble(AmountOf("-0.002877e3"), -2.877));
}

}  // namespace
}  // namespace ostrivel::lookup
