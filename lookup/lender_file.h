#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <stop_token>
#include <string>
#include <string_view>
#include <vector>

#include "lookup/lender_source.h"
#include "lookup/row_scanner.h"

namespace ostrivel::lookup {

// A lender file as the table reads it: its text, cut into rows. Rows are lines, except that a line
// with an odd number of double quotes takes in the lines after it until the count is even, as long
// as at least one more line follows the one taken in.
//
// The text stays in the encoding the cells are read from: Windows-1252 for a file without a
// byte-order mark, UTF-8 otherwise (a UTF-16 file is re-encoded, a lone surrogate in its
// three-byte form). Every character that structures the file is ASCII, so rows and fields are
// found the same way in both. Only the row starts and first-cell hashes are held in memory; row
// texts are read from the file when asked for.
class LenderFile {
 public:
  // Opens and scans the named file (UTF-8 name). Gives no file for a file of 0 bytes. Throws
  // EFOpenError, EEncodingError for a marked file whose bytes do not decode, and "File is empty"
  // when no line remains. A stop requested meanwhile ends the scan within a piece of the file,
  // with an Exception.
  static std::unique_ptr<LenderFile> Load(const std::string& fileName, std::int32_t maxRows,
                                          std::int32_t ignoreRows, std::stop_token stop);

  std::int32_t RowCount() const { return static_cast<std::int32_t>(scan_.rowStarts.size()); }

  // The row's text without its line break. A row of several lines is joined with CR LF. The text
  // lives until the next call; the row read last is kept, as its cells are often asked for in turn.
  std::string_view RowText(std::int32_t row) const;

  // Calls visit(row, text) for each of the rows, given in ascending order, reading the file in
  // large pieces rather than row by row.
  template <typename Visit>
  void ForEachRow(std::span<const std::int32_t> rows, Visit visit) const;

  // The detected delimiter, or '\0' when lines are not split.
  char Delimiter() const { return delimiter_; }

  // Whether the text is Windows-1252 rather than UTF-8.
  bool IsAnsi() const { return ansi_; }

  // The number of fields of the widest row.
  std::int32_t WidestRow() const { return static_cast<std::int32_t>(scan_.widestRow); }

  // Whether the row's quotes all simply enclose fields, so that RegularField finds its fields.
  bool IsRegular(std::int32_t row) const { return !scan_.IsIrregular(row); }

  // CellHash of every row's first field as the file stores it.
  const LargeVector<std::uint64_t>& FirstCellHashes() const { return scan_.firstCellHashes; }

 private:
  LenderFile(std::unique_ptr<LenderSource> source, bool ansi, std::stop_token stop);

  // Throws when the load was asked to stop.
  void CheckStop() const;

  std::uint64_t RowEnd(std::int32_t row) const;
  std::string_view RowFromRaw(std::string_view raw, std::string& scratch) const;
  void Scan(std::int32_t maxRows, std::int32_t ignoreRows, bool validateUtf8);
  bool ScanRows(std::uint64_t begin, char delimiter, std::size_t enoughRows, bool validateUtf8,
                RowScan& scan);
  // Where the last line of the last row, which starts at `rowStart`, starts: after the row's last
  // line break but the one that ends it.
  std::uint64_t LastLineStart(std::uint64_t rowStart) const;
  void SettleLastRow();
  static void CheckRowCount(const RowScan& scan);
  void CheckRows();

  std::unique_ptr<LenderSource> source_;
  bool ansi_;
  std::stop_token stop_;
  char delimiter_ = '\0';
  std::uint64_t textEnd_ = 0;
  RowScan scan_;
  // The row read last, which stands in raw_, in joined_ when its lines had to be joined anew, or
  // in the source's own text.
  mutable std::int32_t keptRow_ = -1;
  mutable std::string_view kept_;
  mutable ReadBuffer raw_;
  mutable std::string joined_;
};

template <typename Visit>
void LenderFile::ForEachRow(std::span<const std::int32_t> rows, Visit visit) const {
  constexpr std::uint64_t kPiece = 4 << 20;
  source_->CheckUnchanged();
  ReadBuffer piece;
  std::string joined;
  for (std::size_t first = 0; first < rows.size();) {
    CheckStop();
    // Read as many of the next rows as fit in one piece, at least one.
    const std::uint64_t begin = scan_.rowStarts[rows[first]];
    std::size_t last = first;
    while (last + 1 < rows.size() && RowEnd(rows[last + 1]) - begin <= kPiece) ++last;
    std::string_view text = source_->Text(begin, RowEnd(rows[last]) - begin, piece);
    for (std::size_t i = first; i <= last; ++i) {
      const std::uint64_t start = scan_.rowStarts[rows[i]] - begin;
      visit(rows[i], RowFromRaw(text.substr(start, RowEnd(rows[i]) - begin - start), joined));
    }
    first = last + 1;
  }
}

// The delimiter the loader chooses for a file whose first lines are these; '\0' for none.
char DetectDelimiter(std::string_view firstLine, std::string_view secondLine);

}  // namespace ostrivel::lookup
