// The lender table as a whole load fills it: every row of a lender file read into the table, and
// the cells of earlier loads held beside the last file's. No run loads a table so; the tests and
// the fuzz targets check the file's rules through it.

#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "lookup/lender_file/lender_file.h"
#include "lookup/lender_file/lender_table.h"

namespace ostrivel::lookup {

// Reads a delimited text file whole: encoding by byte-order mark (else Windows-1252), the
// delimiter detected from the first two lines, quoted fields, records that run over several
// lines. MaxRows > 0 stops after that many lines; IgnoreRows > 0 drops that many lines from the
// start; -1 for either means all. No file for a file of 0 bytes. Throws EFOpenError,
// EEncodingError, or "File is empty" for a file that decodes to no line.
std::unique_ptr<LenderFile> LoadWholeFile(const std::string& fileName, std::int32_t maxRows,
                                          std::int32_t ignoreRows);

// A LenderTable that loads whole files, one after another: the cells a load does not reach keep
// the text they last held, so a later, larger load can bring old cells back.
class WholeTable {
 public:
  // Puts the whole file into the table (LoadWholeFile). A file of 0 bytes changes nothing; a
  // failed load leaves the table as it was.
  void LoadFromCSV(std::u16string_view FileName, std::int32_t MaxRows, std::int32_t IgnoreRows);

  std::int32_t ColumnByHeader(std::u16string_view AValue) const;
  void RemoveCols(std::int32_t ColIndex, std::int32_t CCount);
  std::int32_t RowCount() const { return table_.RowCount(); }
  std::int32_t ColCount() const { return table_.ColCount(); }
  std::u16string Cells(std::int32_t col, std::int32_t row) const;
  std::string_view CellUtf8(std::int32_t col, std::int32_t row, std::string& scratch) const;
  void Clear();

 private:
  // Moves the loaded file's cells into held_, so that another file can be loaded over them.
  void HoldFileCells();
  const std::string* HeldCell(std::int32_t col, std::int32_t row) const;

  std::unique_ptr<LenderFile> file_;  // the file the table reads, declared first to outlive it
  LenderTable table_;
  bool holdsFile_ = false;
  std::map<std::int32_t, std::vector<std::string>> held_;  // UTF-8 texts by row, then column
};

}  // namespace ostrivel::lookup
