// Each check a finished run makes of its list, from what the search learned and the amounts read
// only in part; none when it does not fire.

#pragma once

#include <optional>

#include "lookup/checks/list_checks.h"
#include "lookup/reports/partly_read_amounts.h"
#include "lookup/search/list_facts.h"

namespace ostrivel::lookup {

// Numbers listed more than once, each time counted again.
std::optional<ListCheck> ListedMoreThanOnceCheck(const ListFacts& facts);

// Not-found numbers whose fingerprint is a row's key's.
std::optional<ListCheck> NearMatchCheck(const ListFacts& facts);

// The list holds numbers and none was found.
std::optional<ListCheck> NothingFoundCheck(const ListFacts& facts);

// The list holds no number.
std::optional<ListCheck> NoNumbersCheck(const ListFacts& facts);

// Found rows whose total-due text the total counts only in part.
std::optional<ListCheck> PartlyReadCheck(const PartlyReadAmounts& amounts);

}  // namespace ostrivel::lookup
