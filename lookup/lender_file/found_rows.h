// What is done to the rows a scan of the lender file found once the scan is over: its last row
// settled, and only the first rows kept.

#pragma once

#include <cstdint>

#include "lookup/lender_file/lender_source.h"
#include "lookup/lender_file/row_scanner.h"

namespace ostrivel::lookup {

// Settles the last of the rows a scan found up to the text's end at `textEnd`: a line is taken in
// only when another line follows it, so the last line of that row becomes a row of its own. The
// rows it touches are left to be checked.
void SettleLastRow(const LenderSource& source, std::uint64_t textEnd, RowScan& scan);

// Drops the rows from `rows` on, moving `textEnd` to where they started; the rows kept are left to
// be checked, as their widest and their first cells are to be found again with the delimiter.
void KeepFirstRows(std::int32_t rows, RowScan& scan, std::uint64_t& textEnd);

}  // namespace ostrivel::lookup
