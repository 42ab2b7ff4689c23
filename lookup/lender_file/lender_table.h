// The lender table: rows and columns of text cells, as the lender file taken, the removal of
// columns and Clear leave them.

#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace ostrivel::lookup {

class LenderFile;

// The lender table: RowCount rows by ColCount columns of text cells, addressed by column, then
// row, from 0. The lender file taken fills row 0 with its header and each further row the next.
// A new table has 10 rows and 5 columns, all empty.
//
// The table reads its cells from the file it took, which its owner keeps until the table is
// cleared or let go: the file's fields cover the positions they reach, with the columns removed
// since skipped; every other cell is empty.
class LenderTable {
 public:
  LenderTable();
  ~LenderTable();
  LenderTable(const LenderTable&) = delete;
  LenderTable& operator=(const LenderTable&) = delete;

  // The lender file's first row only, ready to be scanned once more in full (LenderFile::ScanOnce):
  // what a run loads, as it reads the other rows only for two of their cells. Reads the file as
  // LenderFile::LoadFirstRow does, and throws as it does: EFOpenError, EEncodingError, or "File is
  // empty" for a file that decodes to no line; the other rows fail in that scan. No file for a
  // file of 0 bytes.
  static std::unique_ptr<LenderFile> ReadFirstRow(std::u16string_view FileName);
  // Puts the file into the table: RowCount becomes the file's row count, ColCount at least its
  // widest row. The table no longer reads a file taken before, and the columns removed from it go
  // with it.
  void Take(const LenderFile& file);

  // The field of the taken file's rows that stands at the column; -1 when there is no file, or
  // when the column stands beyond the table.
  std::int64_t FileFieldAt(std::int32_t col) const;

  // The taken file's field at the column and row as UTF-8, as CellUtf8 gives it; none where the
  // file has no field, which tells an empty field from none. `col` must not be negative.
  std::optional<std::string_view> FileCellUtf8(std::int32_t col, std::int32_t row,
                                               std::string& scratch) const;

  // The first column whose row-0 cell is exactly AValue, or -1.
  std::int32_t ColumnByHeader(std::u16string_view AValue) const;

  // Removes CCount columns from ColIndex on (fewer when the table ends sooner), shifting the rest
  // left. ColCount never drops below 1. Throws EListError for a negative ColIndex.
  void RemoveCols(std::int32_t ColIndex, std::int32_t CCount);

  std::int32_t RowCount() const;
  std::int32_t ColCount() const;

  // The cell's text as stored. Throws EListError at a negative column of a row that holds text.
  std::u16string Cells(std::int32_t col, std::int32_t row) const;

  // The cell's text as UTF-8 (a lone surrogate in its three-byte form): two cells give the same
  // bytes exactly when their texts are the same. The view lives until the next call with the same
  // scratch or the next change of the table. Throws as Cells does.
  std::string_view CellUtf8(std::int32_t col, std::int32_t row, std::string& scratch) const;

  // Empties every cell of the table; RowCount and ColCount stay.
  void Clear();

 private:
  struct State;
  std::unique_ptr<State> state_;
};

}  // namespace ostrivel::lookup
