// A plain lender table, slow and apart from the program's own, which the lender file target and
// the randomized tests check that table against.

#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace ostrivel::fuzz {

// The lender table's rules read as plainly as they are written, over UTF-16 text, slow and
// apart from the program's own table, for the lender file target to check that table against.
class PlainLenderTable {
 public:
  enum class Load { Loaded, NothingRead, EncodingError, FileIsEmpty };

  // LoadFromCSV with -1 for both limits, on a file of these bytes. Only Loaded changes the table.
  Load LoadFromBytes(std::string_view bytes);

  std::int32_t ColumnByHeader(std::u16string_view header) const;

  // For a column index of 0 or more.
  void RemoveCols(std::int32_t colIndex, std::int32_t count);

  // For a column of 0 or more.
  std::u16string Cell(std::int32_t col, std::int32_t row) const;

  void Clear();

  std::int32_t RowCount() const { return rowCount_; }
  std::int32_t ColCount() const { return colCount_; }

 private:
  std::int32_t rowCount_ = 10;
  std::int32_t colCount_ = 5;
  std::vector<std::vector<std::u16string>> cells_;  // by row, then column; missing ones are empty
};

}  // namespace ostrivel::fuzz
