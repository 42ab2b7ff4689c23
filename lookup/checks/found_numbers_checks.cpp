// The checks on how many numbers the list holds and how many were found: a list that holds none,
// and one of which none was found (another county's or year's lender file, most often).

#include "lookup/checks/check_text.h"
#include "lookup/checks/list_check_makers.h"

namespace ostrivel::lookup {

std::optional<ListCheck> NothingFoundCheck(const ListFacts& facts) {
  if (facts.numbers == 0 || facts.foundNumbers > 0) return std::nullopt;
  std::vector<std::string> cases;
  for (const std::string& number : facts.firstNumbers) cases.push_back(QuotedAnsi(number));
  const std::string sentences =
      "No number of the list was found in the lender file: it may be another county's or another "
      "year's file. The list holds " +
      Numbers(facts.numbers) + ":";
  return MakeCheck(CheckKind::NothingFound, facts.numbers, std::move(cases), sentences);
}

std::optional<ListCheck> NoNumbersCheck(const ListFacts& facts) {
  if (facts.numbers > 0) return std::nullopt;
  return MakeCheck(CheckKind::NoNumbers, 0, {},
                   "The list holds no parcel number: its lines are all empty or blank.");
}

}  // namespace ostrivel::lookup
