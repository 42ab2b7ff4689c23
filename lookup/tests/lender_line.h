// Lines of a lender file as lenders send them, for the tests' fixtures.

#pragma once

#include <string>

namespace ostrivel::lookup::testing {

// A line of a lender file as lenders send it: the parcel number, the owner, the 14 columns after
// the owner that the run removes with it, the total due, and one column more; CR LF at the end.
// The texts go in as they stand, so a field may come quoted.
inline std::string LenderLine(const std::string& parcel, const std::string& owner,
                              const std::string& totalDue) {
  std::string line = parcel + "," + owner;
  for (int column = 2; column < 16; ++column) line += ",x" + std::to_string(column);
  return line + "," + totalDue + ",tail\r\n";
}

// The header line of such a file.
inline std::string LenderHeader() { return LenderLine("parcel", "owner", "totaldue"); }

}  // namespace ostrivel::lookup::testing
