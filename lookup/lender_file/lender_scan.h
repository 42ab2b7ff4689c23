// Scanning all of a lender file's rows once for those a wish wants, in two parts side by side when
// the file is large.

#pragma once

#include <cstdint>

#include "lookup/lender_file/lender_dialect.h"
#include "lookup/lender_file/lender_source.h"
#include "lookup/lender_file/row_wish.h"

namespace ostrivel::lookup {

// The scan of a source's text as its first look described it; it never guesses at the dialect.
class LenderScan {
 public:
  LenderScan(const LenderSource& source, const LenderDialect& dialect);

  // Gives the wish the rows it wants by their field `keyField`, in row order within each part.
  // Throws "File is empty" for a text of no row, EEncodingError for a marked text that does not
  // decode, and when the rows or a row's fields pass what a lender file may have or the file
  // changed meanwhile.
  void Feed(RowWish& wish, std::int64_t keyField) const;

 private:
  const LenderSource& source_;
  const LenderDialect& dialect_;
};

}  // namespace ostrivel::lookup
