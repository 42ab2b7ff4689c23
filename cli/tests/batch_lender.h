// The small lender file that the batch command's tests run on, as do the failing-file-call tests
// and the long-day tests of the windows.

#pragma once

#include <string>

#include "lookup/tests/lender_line.h"

namespace ostrivel::cli::testing {

// A lender file of three rows, two of them with the same parcel number.
inline const std::string kLender =
    lookup::testing::LenderHeader() +
    lookup::testing::LenderLine("0123-456", "\"Smith, John\"", "1532.10") +
    lookup::testing::LenderLine("0777", "Doe", "10.25") +
    lookup::testing::LenderLine("0777", "Roe", "\"20.50\"");

}  // namespace ostrivel::cli::testing
