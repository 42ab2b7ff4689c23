#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "lookup/file_bytes.h"

namespace ostrivel::lookup {

// A lender file as the table reads it: its decoded text in one buffer, cut into rows. Rows are
// lines, except that a line with an odd number of double quotes takes in the lines after it until
// the count is even, as long as at least one more line follows the one taken in.
//
// The text stays in the encoding the cells are read from: Windows-1252 for a file without a
// byte-order mark, UTF-8 otherwise (a UTF-16 file is re-encoded, a lone surrogate in its
// three-byte form). Every character that structures the file is ASCII, so rows and fields are
// found the same way in both.
class LenderFile {
 public:
  // Decodes the bytes of a file that is not empty. Throws EEncodingError for a marked file whose
  // bytes do not decode, and "File is empty" when no line remains.
  LenderFile(FileBytes bytes, std::int32_t maxRows, std::int32_t ignoreRows);

  std::int32_t RowCount() const { return static_cast<std::int32_t>(rowStarts_.size() - 1); }

  // The row's text without its line break. A row of several lines is joined with CR LF in the
  // scratch text.
  std::string_view RowText(std::int32_t row, std::string& scratch) const;

  // The detected delimiter, or '\0' when lines are not split.
  char Delimiter() const { return delimiter_; }

  // Whether the text is Windows-1252 rather than UTF-8.
  bool IsAnsi() const { return ansi_; }

  // The number of fields of the widest row.
  int WidestRow() const { return widestRow_; }

 private:
  void FindRows(std::int32_t maxRows, std::int32_t ignoreRows);
  void DetectDelimiter();
  void MeasureRows();

  FileBytes bytes_;
  std::string reencoded_;  // the text of a UTF-16 file
  std::string_view text_;
  bool ansi_ = false;
  std::vector<std::uint64_t> rowStarts_;  // one per row, then the end of the text
  char delimiter_ = '\0';
  int widestRow_ = 0;
};

// The delimiter the loader chooses for a file whose first lines are these; '\0' for none.
char DetectDelimiter(std::string_view firstLine, std::string_view secondLine);

}  // namespace ostrivel::lookup
