// The check for numbers listed more than once: each time, their rows are found and counted again.

#include "lookup/checks/check_text.h"
#include "lookup/checks/list_check_makers.h"
#include "lookup/reports/report_text.h"

namespace ostrivel::lookup {

std::optional<ListCheck> ListedMoreThanOnceCheck(const ListFacts& facts) {
  const std::uint64_t count = facts.repeatedNumbers;
  if (count == 0) return std::nullopt;
  std::vector<std::string> cases;
  for (const ListFacts::Repeat& repeat : facts.firstRepeats) {
    cases.push_back(QuotedAnsi(repeat.parcelNumber) + " listed " + std::to_string(repeat.times) +
                    " times, adds " + AmountText(repeat.added));
  }
  const std::string sentences =
      Numbers(count) + (count == 1 ? " is" : " are") +
      " listed more than once: each time, the rows found for it are counted again, which adds " +
      AmountText(facts.repeatsAdd) + " to the total:";
  return MakeCheck(CheckKind::ListedMoreThanOnce, count, std::move(cases), sentences);
}

}  // namespace ostrivel::lookup
