// The texts of the reports and the status label: found lines, progress, the total, and the
// trimming of a list line.

#include "lookup/reports/report_text.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "lookup/text/ansi_text.h"

namespace ostrivel::lookup {

char* WriteFoundLine(char* to, std::string_view parcelNumber, std::string_view totalDueText) {
  const std::size_t padding = FoundLineBytes(0, totalDueText.size()) - 1 - totalDueText.size();
  to = std::copy(parcelNumber.begin(), parcelNumber.end(), to);
  to = std::fill_n(to, 1 + padding, ' ');
  return std::copy(totalDueText.begin(), totalDueText.end(), to);
}

std::string FoundLine(std::string_view parcelNumber, std::string_view totalDueText) {
  std::string line(FoundLineBytes(parcelNumber.size(), totalDueText.size()), '\0');
  WriteFoundLine(line.data(), parcelNumber, totalDueText);
  return line;
}

std::u16string ProgressText(std::int32_t index, std::int32_t count) {
  return FromAnsi(std::to_string(index) + " of " + std::to_string(count));
}

std::string AmountText(double amount) {
  if (std::isinf(amount) || std::isnan(amount)) {
    return std::string(std::signbit(amount) ? "-" : "+") + (std::isinf(amount) ? "INF" : "NAN");
  }
  // to_chars is exact and ignores the locale, which the window's toolkit sets from the desktop.
  char buffer[400];
  auto result = std::to_chars(buffer, buffer + sizeof buffer, amount, std::chars_format::fixed, 2);
  return std::string(buffer, result.ptr);
}

std::u16string TotalText(double total) { return u"Total: " + FromAnsi(AmountText(total)); }

std::u16string_view RightTrim(std::u16string_view text) {
  std::size_t end = text.size();
  while (end > 0 && text[end - 1] <= u' ') --end;
  return text.substr(0, end);
}

}  // namespace ostrivel::lookup
