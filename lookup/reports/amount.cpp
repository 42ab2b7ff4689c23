// The amount of a total-due text: the decimal number at its start.

#include "lookup/reports/amount.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

#include "lookup/reports/extended_float.h"

namespace ostrivel::lookup {
namespace {

// 19 decimal digits always fit the 64-bit mantissa exactly; 20 may not.
constexpr int kSignificantDigits = 19;

// Every amount is out of range long before this exponent; it only keeps the count from overflowing
// on a text of endless exponent digits, while staying far above any shift a text's own zeros give.
constexpr std::int64_t kExponentCap = 100'000'000'000'000'000;

bool IsWhiteSpace(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// By squaring, so the steps stay few for any exponent. Up to 10^27 every factor and product is
// exact (5^27 fits the mantissa); beyond, each step rounds.
ExtendedFloat PowerOfTen(std::uint64_t exponent) {
  ExtendedFloat power(1);
  ExtendedFloat square(10);
  for (; exponent != 0; exponent >>= 1) {
    if (exponent & 1) power = power * square;
    square = square * square;
  }
  return power;
}

}  // namespace

double AmountOf(std::string_view totalDueText) { return ReadAmount(totalDueText).amount; }

AmountReading ReadAmount(std::string_view totalDueText) {
  const char* at = totalDueText.data();
  const char* const end = at + totalDueText.size();
  // The amount read up to `stop`: the whole text is read when only white space follows.
  auto readTo = [end](const char* stop, double amount) {
    return AmountReading{amount, std::all_of(stop, end, IsWhiteSpace)};
  };
  while (at != end && IsWhiteSpace(*at)) ++at;

  bool negative = false;
  if (at != end && (*at == '+' || *at == '-')) {
    negative = *at == '-';
    ++at;
    const std::string_view word(at, end - at);
    if (word.starts_with("INF")) {
      return readTo(at + 3, negative ? -std::numeric_limits<double>::infinity()
                                     : std::numeric_limits<double>::infinity());
    }
    if (word.starts_with("NAN")) {
      return readTo(at + 3,
                    std::copysign(std::numeric_limits<double>::quiet_NaN(), negative ? -1.0 : 1.0));
    }
  }

  std::uint64_t mantissa = 0;
  int significantDigits = 0;
  std::int64_t scale = 0;  // the power of ten that mantissa is to be multiplied by
  bool anyDigit = false;
  bool afterPoint = false;
  for (; at != end; ++at) {
    if (*at == '.' && !afterPoint) {
      afterPoint = true;
      continue;
    }
    if (!IsDigit(*at)) break;
    anyDigit = true;
    if (significantDigits < kSignificantDigits) {
      mantissa = mantissa * 10 + (*at - '0');
      // Leading zeros shift the scale after the point but take no place among the 19 digits.
      if (mantissa != 0) ++significantDigits;
      if (afterPoint) --scale;
    } else if (!afterPoint) {
      ++scale;
    }
  }
  // No number: nothing of the text is read, which is all of it only when it is blank.
  if (!anyDigit) return readTo(totalDueText.data(), 0.0);

  if (at != end && (*at == 'e' || *at == 'E')) {
    ++at;
    bool negativeExponent = false;
    if (at != end && (*at == '+' || *at == '-')) {
      negativeExponent = *at == '-';
      ++at;
    }
    std::int64_t exponent = 0;
    for (; at != end && IsDigit(*at); ++at) {
      if (exponent < kExponentCap) exponent = exponent * 10 + (*at - '0');
    }
    scale += negativeExponent ? -exponent : exponent;
  }

  // Zero times an infinite power would be not-a-number.
  if (mantissa == 0) return readTo(at, negative ? -0.0 : 0.0);
  const ExtendedFloat value =
      scale >= 0 ? ExtendedFloat(mantissa) * PowerOfTen(static_cast<std::uint64_t>(scale))
                 : ExtendedFloat(mantissa) / PowerOfTen(static_cast<std::uint64_t>(-scale));
  // Beyond the double range the value gives infinity, below it zero.
  const double amount = value.ToDouble();
  return readTo(at, negative ? -amount : amount);
}

}  // namespace ostrivel::lookup
