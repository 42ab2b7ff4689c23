// A row of the lender file as every reading of it gives it: its lines joined, its fields counted.

#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "lookup/lender_file/lender_dialect.h"

namespace ostrivel::lookup {

// The row's text without its line break, from its bytes in the file. A row of several lines is
// joined with CR LF; when its breaks are not all CR LF already, the joined text is made in
// `scratch`.
std::string_view JoinedRowText(std::string_view raw, std::string& scratch);

// The number of fields of a row, and the CellHash of its field `keyField` (left as it is when the
// row has no such field).
std::int64_t SplitRow(std::string_view text, const LenderDialect& dialect, std::int64_t keyField,
                      std::uint64_t& keyHash);

// Throws when a row has more fields than a lender file may have.
void CheckWidestRow(std::int64_t fields);

}  // namespace ostrivel::lookup
