// The lender table: rows and columns of text cells, as a load, the removal of columns and
// Clear leave them.

#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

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

  // The lender file's first row only, ready to be scanned once more in full (LenderFile::ScanOnce):
  // what a run loads, as it reads the other rows only for two of their cells. Throws as
  // LoadFromCSV does for the first row; the other rows fail in that scan. No file for a file of 0
  // bytes.
  static std::unique_ptr<LenderFile> ReadFirstRow(std::u16string_view FileName);
  // Puts the file into the table as LoadFromCSV would; nothing for no file.
  void Take(std::unique_ptr<LenderFile> file);

  // The field of the loaded file's rows that stands at the column, when the loaded file is all the
  // text the table holds, as it is in a table that held nothing before the load; -1 when not, or
  // when the column stands beyond the table.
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

  // Empties every cell of the table; RowCount and ColCount stay.
  void Clear();

 private:
  struct State;
  std::unique_ptr<State> state_;
};

}  // namespace ostrivel::lookup
