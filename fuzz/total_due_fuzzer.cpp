// Any bytes as the total-due text of a matching row: the amount read from it and the total text
// made from that amount are checked against a slow reading of the same rules in exact arithmetic,
// so that a wrong amount is a finding, not only a crash.

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>

#include "fuzz/require.h"
#include "fuzz/slow_amount.h"
#include "lookup/reports/amount.h"
#include "lookup/reports/report_text.h"
#include "lookup/text/utf_text.h"

namespace {

using namespace ostrivel;

std::string Hexadecimal(double value) {
  char text[64];
  std::snprintf(text, sizeof text, "%a", value);
  return text;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const double amount = lookup::AmountOf(text);
  const fuzz::AllowedAmount allowed = fuzz::SlowAmountOf(text);
  const bool sameSign = std::signbit(amount) == std::signbit(allowed.highest);
  const bool allowedValue =
      std::isnan(allowed.lowest)
          ? std::isnan(amount) && sameSign
          : allowed.lowest <= amount && amount <= allowed.highest && (amount != 0 || sameSign);
  fuzz::Require(allowedValue, [&] {
    return "the amount is " + Hexadecimal(amount) + ", allowed are " + Hexadecimal(allowed.lowest) +
           " to " + Hexadecimal(allowed.highest);
  });

  const std::string total = lookup::ToUtf8(lookup::TotalText(amount));
  const std::string expected = fuzz::SlowTotalText(amount);
  fuzz::Require(total == expected, [&] {
    return "the total text of " + Hexadecimal(amount) + " is \"" + total + "\", not \"" + expected +
           "\"";
  });
  return 0;
}
