// Scanning all of a lender file's rows once for those a wish wants, in two parts side by side when
// the file is large.

#include "lookup/lender_file/lender_scan.h"

#include <algorithm>
#include <exception>
#include <optional>
#include <thread>

#include "lookup/errors/errors.h"
#include "lookup/errors/limits.h"
#include "lookup/lender_file/part_scan.h"
#include "lookup/lender_file/row_text.h"
#include "lookup/lender_file/scan_split.h"

namespace ostrivel::lookup {

LenderScan::LenderScan(const LenderSource& source, const LenderDialect& dialect)
    : source_(source), dialect_(dialect) {}

void LenderScan::Feed(RowWish& wish, std::int64_t keyField) const {
  // When the second part's guess of a row start at the split is wrong, which the first part tells
  // once it has been scanned up to it, the second part's rows are dropped and the text is scanned
  // again on one core.
  const std::optional<TwoParts> parts = SplitInTwo(source_);
  PartScan::Found whole;
  if (parts) {
    PartScan::Found first, second;
    std::exception_ptr secondFailure;
    std::thread other([&] {
      try {
        second = PartScan(*parts->second.source, dialect_, wish, keyField, 1)
                     .Scan({parts->second.begin, parts->second.end, false});
      } catch (...) {
        secondFailure = std::current_exception();
      }
    });
    try {
      first = PartScan(*parts->first.source, dialect_, wish, keyField, 0)
                  .Scan({parts->first.begin, parts->first.end, parts->firstEndsItsSource});
    } catch (...) {
      other.join();
      throw;
    }
    other.join();
    if (first.endsAtRowStart) {
      if (secondFailure) std::rethrow_exception(secondFailure);
      whole = {first.rows + second.rows, std::max(first.widest, second.widest), true};
    } else {
      wish.Forget(0);
      wish.Forget(1);
    }
  }
  if (!whole.endsAtRowStart) whole = PartScan(source_, dialect_, wish, keyField, 0).Scan({});
  source_.CheckUnchanged();  // a file written to while it was scanned has no one set of rows
  if (whole.rows == 0) throw FileIsEmpty();
  if (whole.rows > kMostRows) throw BeyondLimit("The lender file has", kMostRows, "rows");
  CheckWidestRow(whole.widest);
}

}  // namespace ostrivel::lookup
