#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <stop_token>
#include <string>
#include <string_view>
#include <vector>

#include "lookup/platform/large_vector.h"

namespace ostrivel::lookup {

class LenderFile;

// The lender table: RowCount rows by ColCount columns of text cells, addressed by column, then
// row, from 0. A load fills row 0 with the lender file's header and each further line the next
// row. A new table has 10 rows and 5 columns, all empty.
//
// Positions outside RowCount x ColCount keep the text they last held: a load writes only the cells
// its fields reach and never lowers ColCount, so a later, larger load can bring old cells back.
class LenderTable {
 public:
  LenderTable();
  ~LenderTable();
  LenderTable(const LenderTable&) = delete;
  LenderTable& operator=(const LenderTable&) = delete;

  // Reads a delimited text file: encoding by byte-order mark (else Windows-1252), the delimiter
  // detected from the first two lines, quoted fields, records that run over several lines.
  // MaxRows > 0 stops after that many lines; IgnoreRows > 0 drops that many lines from the start;
  // -1 for either means all. A file of 0 bytes changes nothing. Throws EFOpenError, EEncodingError,
  // or "File is empty" for a file that decodes to no line; a failed load leaves the table as it
  // was.
  void LoadFromCSV(std::u16string_view FileName, std::int32_t MaxRows, std::int32_t IgnoreRows);

  // LoadFromCSV in two steps, so that the file can be read while other work goes on: ReadFile does
  // all of the reading, and all of the failing, without touching any table, and may run on another
  // thread; Take then puts what it read into the table. Nothing is read for a file of 0 bytes.
  // A stop requested while ReadFile runs ends it soon, with an Exception.
  static std::unique_ptr<LenderFile> ReadFile(std::u16string_view FileName, std::int32_t MaxRows,
                                              std::int32_t IgnoreRows, std::stop_token stop);
  void Take(std::unique_ptr<LenderFile> file);

  // The lender file's first row only, ready to be scanned once more in full (LenderFile::ScanOnce):
  // what a run takes in place of ReadFile when it reads the other rows only for their first cell
  // and one more. Throws as ReadFile does for the first row; the other rows fail in that scan.
  static std::unique_ptr<LenderFile> ReadFirstRow(std::u16string_view FileName);

  // Whether the table holds a loaded file, or cells kept from an earlier one.
  bool IsLoaded() const;

  // The field of the loaded file's rows that stands at the column, when the loaded file is all the
  // text the table holds; -1 when not, or when the column stands beyond the file.
  std::int64_t FileFieldAt(std::int32_t col) const;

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

  // CellHash of the first cell of every row, by row: 0 for an empty cell. The reference lives until
  // the table changes.
  const LargeVector<std::uint64_t>& FirstColumnHashes() const;

  // Calls visit(row, first, second) with the UTF-8 texts of two columns (both 0 or more) in each
  // of the rows, given in ascending order, in that order; reads the lender file in large pieces,
  // which is far faster than asking for the cells one at a time.
  // Safe to call from several threads at once, as long as the table does not change meanwhile.
  void ReadCells(
      std::span<const std::int32_t> rows, std::int32_t first, std::int32_t second,
      const std::function<void(std::int32_t, std::string_view, std::string_view)>& visit) const;

  // Empties every cell of the table; RowCount and ColCount stay.
  void Clear();

 private:
  struct State;
  std::unique_ptr<State> state_;
};

}  // namespace ostrivel::lookup
