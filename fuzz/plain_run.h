// A lookup run read plainly from its rules, over the plain table: every parcel number of the list
// against every row, through the table's cells. The tests and the lender file target check the
// run against it.

#pragma once

#include <string>
#include <string_view>

namespace ostrivel::fuzz {

// What a run gives: its reports and total, or the message of its failure.
struct PlainRun {
  std::string failure;  // empty when the run writes its reports
  std::string found;    // the bytes of the found report
  std::string notFound;
  double total = 0;
};

// The run on a lender file of these bytes and a list box holding `list` (lines parted by CR LF),
// with a fresh table; the inputs are taken as complete. The text rules of the list's lines, the
// found line and the amount are the program's own, which are checked apart.
PlainRun PlainRunOf(std::string_view lenderBytes, std::u16string_view list);

}  // namespace ostrivel::fuzz
