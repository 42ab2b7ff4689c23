// Finding a lender file's rows 64 bytes at a time, with their field counts and first cells.

#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "lookup/platform/large_vector.h"

namespace ostrivel::lookup {

// What one pass over a lender file's text finds out about its rows.
struct RowScan {
  // Marks a row as one whose fields are found one by one rather than at the delimiters.
  void MarkIrregular(std::size_t row) {
    if (irregularRows.size() <= row / 64) irregularRows.resize(row / 64 + 1);
    irregularRows[row / 64] |= 1ULL << (row % 64);
  }
  bool IsIrregular(std::size_t row) const {
    return row / 64 < irregularRows.size() && (irregularRows[row / 64] >> (row % 64) & 1);
  }

  LargeVector<std::uint64_t> rowStarts;        // where each row starts in the text
  LargeVector<std::uint64_t> firstCellHashes;  // CellHash of each row's first cell
  std::vector<std::int32_t> rowsToCheck;       // rows whose fields the pass could not settle
  LargeVector<std::uint64_t> irregularRows;    // a bit a row: its quotes do not simply enclose
                                               // fields (or it was left to the caller)
  std::int64_t widestRow = 0;                  // fields of the widest settled row
  // The fields of the row finished last, which the end of the text may still split: it counts
  // towards widestRow only once another row follows it.
  std::int64_t lastRowFields = 0;
};

// What a row scanner carries from one piece of text to the next.
struct RowScannerState {
  char delimiter;
  bool ansi;
  RowScan& scan;
  bool carried = false;             // a row runs on from bytes taken earlier
  std::uint64_t carriedStart = 0;   // where that row starts
  std::uint64_t carriedQuotes = 0;  // all ones when its quotes so far are odd
};

// Finds the rows of a lender file's text, 64 bytes at a time, and counts each row's fields and
// hashes its first cell on the way. A row ends at a line break outside double quotes; quotes are
// counted from the row's start, which is what taking in the next line while a line's count of
// quotes is odd amounts to.
//
// A row whose quotes all open a field and close it right before a delimiter, a quote or its end
// has as many fields as delimiters outside quotes, plus one for text after the last of them. Any
// other row is left to the caller, which splits it field by field.
class RowScanner {
 public:
  RowScanner(char delimiter, bool ansi, RowScan& scan) : state_{delimiter, ansi, scan} {}

  // Scans `size` bytes that start at `offset` of the text, followed by at least 64 readable bytes
  // of padding, and returns how many it took: the complete rows at their start. The rest is to be
  // passed again with the bytes that follow it. At the end of the text, the rest is the last row.
  //
  // With `takeAll`, bytes that are all one unfinished row are taken as well, and the row is
  // carried on with the bytes passed next, so that a row longer than the caller's buffer, such as
  // a record that swallows the rest of the file, is read once and never held whole. A carried row
  // is left to the caller, as its start is no longer at hand. Bytes can still come back untaken:
  // a CR at their end, whose LF may follow.
  std::size_t Feed(const char* data, std::size_t size, std::uint64_t offset, bool atEnd,
                   bool takeAll);

 private:
  RowScannerState state_;
};

}  // namespace ostrivel::lookup
