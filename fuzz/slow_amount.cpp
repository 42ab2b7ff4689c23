// The amount of a total-due text and the total's text, worked out slowly in exact arithmetic for
// the total-due target to check the program against.

#include "fuzz/slow_amount.h"

#include <cmath>
#include <cstdint>
#include <limits>

#include "fuzz/big_number.h"

namespace ostrivel::fuzz {
namespace {

constexpr int kSignificantDigits = 19;
// Powers of ten up to this one are exact in a 64-bit mantissa: 5^27 < 2^64.
constexpr std::int64_t kExactPower = 27;
// Any amount of a larger scale is beyond the double range, and of a smaller one below half the
// smallest double, whatever its 19 digits.
constexpr std::int64_t kInfiniteScale = 330;
constexpr std::int64_t kZeroScale = -363;
constexpr std::int64_t kExponentLimit = 1'000'000'000'000;

// The number at the start of the text, as the rule reads it.
struct Reading {
  enum class Kind { None, Number, Infinity, NotANumber };
  Kind kind = Kind::None;
  bool negative = false;
  std::uint64_t digits = 0;  // the first 19 significant digits as an integer
  std::int64_t scale = 0;    // the power of ten that digits is to be multiplied by
};

Reading Read(std::string_view text) {
  Reading reading;
  std::size_t at = 0;
  auto here = [&] { return at < text.size() ? text[at] : '\0'; };
  while (at < text.size() && (text[at] == ' ' || (text[at] >= 9 && text[at] <= 13))) ++at;
  if (here() == '+' || here() == '-') {
    reading.negative = here() == '-';
    ++at;
    if (text.substr(at, 3) == "INF") reading.kind = Reading::Kind::Infinity;
    if (text.substr(at, 3) == "NAN") reading.kind = Reading::Kind::NotANumber;
    if (reading.kind != Reading::Kind::None) return reading;
  }
  std::string all;  // every digit of the number, the point left out
  std::int64_t afterPoint = 0;
  bool point = false;
  for (; at < text.size(); ++at) {
    if (text[at] == '.' && !point) {
      point = true;
    } else if (text[at] >= '0' && text[at] <= '9') {
      all += text[at];
      afterPoint += point;
    } else {
      break;
    }
  }
  if (all.empty()) return reading;
  reading.kind = Reading::Kind::Number;

  std::int64_t exponent = 0;
  if (here() == 'e' || here() == 'E') {
    ++at;
    bool negativeExponent = false;
    if (here() == '+' || here() == '-') {
      negativeExponent = here() == '-';
      ++at;
    }
    for (; at < text.size() && text[at] >= '0' && text[at] <= '9'; ++at) {
      if (exponent < kExponentLimit) exponent = exponent * 10 + (text[at] - '0');
    }
    if (negativeExponent) exponent = -exponent;
  }

  const std::size_t first = all.find_first_not_of('0');
  const std::string significant = first == std::string::npos ? "" : all.substr(first);
  const std::size_t kept = std::min<std::size_t>(significant.size(), kSignificantDigits);
  for (std::size_t i = 0; i < kept; ++i)
    reading.digits = reading.digits * 10 + (significant[i] - '0');
  reading.scale = exponent - afterPoint + static_cast<std::int64_t>(significant.size() - kept);
  return reading;
}

double ToDouble(const Rounded& rounded) {
  if (static_cast<std::int64_t>(BigNumber(rounded.mantissa).BitLength()) + rounded.exponent >
      1024) {
    return std::numeric_limits<double>::infinity();
  }
  return std::ldexp(static_cast<double>(rounded.mantissa), static_cast<int>(rounded.exponent));
}

// numerator / denominator rounded to a double: to nearest, ties to even, subnormals included.
double RoundToDouble(const BigNumber& numerator, const BigNumber& denominator) {
  return ToDouble(RoundRational(numerator, denominator, 53, -1074));
}

// numerator / denominator rounded to a 64-bit mantissa, then to a double.
double RoundTwice(const BigNumber& numerator, const BigNumber& denominator) {
  const Rounded extended = RoundRational(numerator, denominator, 64, -100'000);
  Rounded rounded =
      RoundRational(BigNumber(extended.mantissa), BigNumber(1), 53, -1074 - extended.exponent);
  rounded.exponent += extended.exponent;
  return ToDouble(rounded);
}

AllowedAmount Magnitude(std::uint64_t digits, std::int64_t scale) {
  if (digits == 0) return {0.0, 0.0};
  if (scale > kInfiniteScale) {
    return {std::numeric_limits<double>::infinity(), std::numeric_limits<double>::infinity()};
  }
  if (scale < kZeroScale) return {0.0, 0.0};
  BigNumber numerator(digits);
  BigNumber denominator(1);
  if (scale >= 0) {
    numerator = numerator * BigNumber::PowerOfTen(static_cast<std::size_t>(scale));
  } else {
    denominator = BigNumber::PowerOfTen(static_cast<std::size_t>(-scale));
  }
  if (scale >= -kExactPower && scale <= kExactPower) {
    const double value = RoundTwice(numerator, denominator);
    return {value, value};
  }
  constexpr std::uint64_t kMargin = std::uint64_t{1} << 58;
  BigNumber widerDenominator = denominator;
  widerDenominator.ShiftLeft(58);
  return {RoundToDouble(numerator * BigNumber(kMargin - 1), widerDenominator),
          RoundToDouble(numerator * BigNumber(kMargin + 1), widerDenominator)};
}

}  // namespace

AllowedAmount SlowAmountOf(std::string_view totalDueText) {
  const Reading reading = Read(totalDueText);
  const double sign = reading.negative ? -1.0 : 1.0;
  switch (reading.kind) {
    case Reading::Kind::None:
      return {0.0, 0.0};
    case Reading::Kind::Infinity:
      return {sign * std::numeric_limits<double>::infinity(),
              sign * std::numeric_limits<double>::infinity()};
    case Reading::Kind::NotANumber: {
      const double nan = std::copysign(std::numeric_limits<double>::quiet_NaN(), sign);
      return {nan, nan};
    }
    case Reading::Kind::Number:
      break;
  }
  const AllowedAmount magnitude = Magnitude(reading.digits, reading.scale);
  if (!reading.negative) return magnitude;
  return {-magnitude.highest, -magnitude.lowest};
}

std::string SlowTotalText(double total) {
  const std::string sign = std::signbit(total) ? "-" : "";
  if (std::isinf(total)) return std::string("Total: ") + (std::signbit(total) ? "-INF" : "+INF");
  if (std::isnan(total)) return std::string("Total: ") + (std::signbit(total) ? "-NAN" : "+NAN");

  // |total| = mantissa * 2^exponent exactly.
  int exponent = 0;
  const double fraction = std::frexp(std::fabs(total), &exponent);
  const auto mantissa = static_cast<std::uint64_t>(std::ldexp(fraction, 53));
  exponent -= 53;

  BigNumber cents(mantissa);
  cents.MultiplyBy(100);
  if (exponent >= 0) {
    cents.ShiftLeft(static_cast<std::size_t>(exponent));
  } else {
    BigNumber denominator(1);
    denominator.ShiftLeft(static_cast<std::size_t>(-exponent));
    const Division division = Divide(cents, denominator);
    auto rounded = static_cast<std::uint64_t>(division.quotient);
    if (division.remainderAgainstHalf > 0 ||
        (division.remainderAgainstHalf == 0 && (rounded & 1) != 0)) {
      ++rounded;
    }
    cents = BigNumber(rounded);
  }
  std::string digits = cents.Decimal();
  if (digits.size() < 3) digits = std::string(3 - digits.size(), '0') + digits;
  const std::size_t units = digits.size() - 2;
  return "Total: " + sign + digits.substr(0, units) + "." + digits.substr(units);
}

}  // namespace ostrivel::fuzz
