// Scanning one part of a lender file's text for the rows a wish wants: what the scan keeps from
// one piece of the text to the next.

#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "lookup/lender_file/lender_dialect.h"
#include "lookup/lender_file/lender_source.h"
#include "lookup/lender_file/row_scanner.h"
#include "lookup/lender_file/row_wish.h"
#include "lookup/lender_file/text_scan.h"

namespace ostrivel::lookup {

// The scan of one part of the text, which gives the wish the rows it wants as the part's, by
// their field `keyField`, and holds nothing of the other rows.
class PartScan {
 public:
  // What the scan found: its rows, its widest row, and whether it ended at a row start before the
  // text's end.
  struct Found {
    std::int64_t rows = 0;
    std::int64_t widest = 0;
    bool endsAtRowStart = false;
  };

  PartScan(const LenderSource& source, const LenderDialect& dialect, RowWish& wish,
           std::int64_t keyField, int part);

  // Scans the stretch, which starts at a row start. A part that ends inside a row finds nothing
  // to rely on: the text is to be scanned again from the start.
  Found Scan(const TextStretch& stretch);

 private:
  // The last row of each piece waits for the next piece: the text's last row may still have to
  // give up its last line.
  struct LastRow {
    std::uint64_t start = 0;
    std::uint64_t end = 0;
    std::uint64_t hash = 0;
    bool irregular = false;
    std::string text;  // unless the row is longer than a piece
  };

  // Gives the wish the wanted rows of a piece the scanner took `taken` bytes of, but its last.
  void TakePiece(const char* data, std::uint64_t at, std::size_t taken);
  // The text of a row that ends in the piece at `at`; a row longer than a piece, whose start has
  // gone from the buffer, is read again.
  std::string_view RawText(const char* data, std::uint64_t at, std::uint64_t start,
                           std::uint64_t end);
  std::string_view LastRaw();
  // Gives the row to the wish if it wants it: a row the scanner left to this, or every row when
  // the key is another field than the first, is split here, which gives its key's hash.
  void SplitAndCheck(std::string_view raw);
  void Check(std::string_view raw, std::uint64_t hash, bool irregular);
  // Settles the part's last row once the scan has stopped.
  void TakeLastRow(bool endsAtRowStart);

  const LenderSource& source_;
  const LenderDialect& dialect_;
  RowWish& wish_;
  const std::int64_t keyField_;
  const int part_;
  RowScan scan_;
  std::int64_t rows_ = 0;  // rows of the pieces scanned so far
  std::int64_t widest_ = 0;
  LastRow last_;
  std::string joined_;
  ReadBuffer reread_;
};

}  // namespace ostrivel::lookup
