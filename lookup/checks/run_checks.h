// The checks a finished run makes of its list, in the order of their kinds.

#pragma once

#include <vector>

#include "lookup/checks/list_checks.h"
#include "lookup/reports/partly_read_amounts.h"
#include "lookup/search/list_facts.h"

namespace ostrivel::lookup {

// The checks that fire, from what the search learned of the list and the found rows whose amounts
// were read only in part; none for a list without mistakes to tell of.
std::vector<ListCheck> RunChecks(const ListFacts& facts, const PartlyReadAmounts& partlyRead);

}  // namespace ostrivel::lookup
