// The check for not-found numbers that match a row of the lender file by their letters and digits
// alone, case ignored: a number typed without its punctuation, with a blank, in another case.

#include "lookup/checks/check_text.h"
#include "lookup/checks/list_check_makers.h"

namespace ostrivel::lookup {

std::optional<ListCheck> NearMatchCheck(const ListFacts& facts) {
  const std::uint64_t count = facts.nearMatches;
  if (count == 0) return std::nullopt;
  std::vector<std::string> cases;
  for (const ListFacts::NearMatch& near : facts.firstNearMatches) {
    cases.push_back(QuotedAnsi(near.parcelNumber) + " matches " + Quoted(near.key));
  }
  const std::string sentences =
      Numbers(count) + " not found " + (count == 1 ? "matches" : "match") +
      " a row of the lender file when only letters and digits are compared, case ignored; " +
      (count == 1 ? "it is" : "they are") + " in the not-found report, not in the total:";
  return MakeCheck(CheckKind::NearMatch, count, std::move(cases), sentences);
}

}  // namespace ostrivel::lookup
