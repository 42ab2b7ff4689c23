// A lookup run read plainly from its rules, over the plain table.

#include "fuzz/plain_run.h"

#include <cstdint>

#include "fuzz/plain_lender_table.h"
#include "fuzz/plain_text.h"
#include "lookup/reports/amount.h"
#include "lookup/reports/report_text.h"
#include "lookup/text/ansi_text.h"

namespace ostrivel::fuzz {
namespace {

// Loads the lender bytes, cuts columns from the owner header on, then compares each non-empty list
// line with column 0 of the rows. Matching rows feed the found report and the total, and unmatched
// parcels go to notFound. A failure returns early with its message and no reports.
constexpr const char* kListIndexMinusOne = "List index out of bounds (-1)";

}  // namespace

PlainRun PlainRunOf(std::string_view lenderBytes, std::u16string_view list) {
  PlainRun run;
  PlainLenderTable table;
  switch (table.LoadFromBytes(lenderBytes)) {
    case PlainLenderTable::Load::EncodingError:
      run.failure =
          "No mapping for the Unicode character exists in the target multi-byte code page";
      return run;
    case PlainLenderTable::Load::FileIsEmpty:
      run.failure = "File is empty";
      return run;
    case PlainLenderTable::Load::Loaded:
    // Empty bytes leave the fresh table's cells empty, so the owner lookup below fails with the
    // list index message.
    case PlainLenderTable::Load::NothingRead:
      break;
  }
  const std::int32_t owner = table.ColumnByHeader(u"owner");
  if (owner < 0) {
    run.failure = kListIndexMinusOne;
    return run;
  }
  table.RemoveCols(owner, 15);
  // Must follow the removal, which shifts later columns left: with owner at 2 and totaldue at 17,
  // this gives 2.
  const std::int32_t totalDue = table.ColumnByHeader(u"totaldue");

  // The list box's lines: parted by CR LF, a last empty line not counted.
  for (std::size_t start = 0; start < list.size();) {
    std::size_t end = list.find(u"\r\n", start);
    if (end == std::u16string_view::npos) end = list.size();
    const std::string parcel = lookup::ToAnsi(PlainRightTrim(list.substr(start, end - start)));
    start = end + 2;
    if (parcel.empty()) continue;
    bool matched = false;
    // No break on a match: duplicate rows each add a line and an amount.
    for (std::int32_t row = 0; row < table.RowCount(); ++row) {
      if (table.Cell(0, row) != FromWindows1252(parcel)) continue;
      // A missing totaldue column fails the run only once a parcel matches, and drops the notFound
      // lines gathered so far.
      if (totalDue < 0) {
        run = {kListIndexMinusOne, {}, {}, 0};
        return run;
      }
      const std::string text = lookup::ToAnsi(table.Cell(totalDue, row));
      run.found += lookup::FoundLine(parcel, text) + "\r\n";
      run.total += lookup::AmountOf(text);
      matched = true;
    }
    if (!matched) run.notFound += parcel + "\r\n";
  }
  return run;
}

}  // namespace ostrivel::fuzz
