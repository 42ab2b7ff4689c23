// The checks a finished run makes of its list, in the order of their kinds.

#include "lookup/checks/run_checks.h"

#include "lookup/checks/list_check_makers.h"

namespace ostrivel::lookup {

std::vector<ListCheck> RunChecks(const ListFacts& facts, const PartlyReadAmounts& partlyRead) {
  std::vector<ListCheck> checks;
  for (std::optional<ListCheck> check :
       {ListedMoreThanOnceCheck(facts), NearMatchCheck(facts), NothingFoundCheck(facts),
        NoNumbersCheck(facts), PartlyReadCheck(partlyRead)}) {
    if (check) checks.push_back(std::move(*check));
  }
  return checks;
}

}  // namespace ostrivel::lookup
