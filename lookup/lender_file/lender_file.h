// The lender file as the lookup reads it: its text, cut into rows, from its first look on: the
// first row for a run's headers, then one scan for the rows a search wants.

#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>

#include "lookup/lender_file/first_look.h"
#include "lookup/lender_file/lender_dialect.h"
#include "lookup/lender_file/lender_source.h"
#include "lookup/lender_file/row_scanner.h"
#include "lookup/lender_file/row_text.h"
#include "lookup/lender_file/row_wish.h"

namespace ostrivel::lookup {

// A lender file as the table reads it: its text, cut into rows. Rows are lines, except that a line
// with an odd number of double quotes takes in the lines after it until the count is even, as long
// as at least one more line follows the one taken in.
//
// The text stays in the encoding the cells are read from: Windows-1252 for a file without a
// byte-order mark, UTF-8 otherwise (a UTF-16 file is re-encoded, a lone surrogate in its
// three-byte form). Every character that structures the file is ASCII, so rows and fields are
// found the same way in both. Only the row starts are held in memory; row texts are read from the
// file when asked for.
class LenderFile {
 public:
  // Opens the named file (UTF-8 name) and reads its first row, ready for ScanOnce: the first row
  // is read with the delimiter found from the first two. A UTF-16 file is decoded as it is read,
  // never held whole. When finding the first two rows took reading the whole text, all rows are
  // kept and the whole text has been checked. Gives no file for a file of 0 bytes. Throws
  // EFOpenError, EEncodingError for a marked file whose bytes do not decode, and "File is empty"
  // when no line remains.
  static std::unique_ptr<LenderFile> LoadFirstRow(const std::string& fileName);

  // The file as its first look left it: every row of `start` when the look read the whole text
  // (or rows were added to it that reach the text's end), else its first row only, the others to
  // be read by ScanOnce. Throws when a row kept has more fields than a lender file may have.
  static std::unique_ptr<LenderFile> FromFirstLook(LenderStart start);

  using RowWish = lookup::RowWish;

  // Gives the wish the rows it wants by their field `keyField`, in row order within each part, and
  // holds nothing for the other rows. The rows after the first are read once more from the file,
  // unless the first look read them all. Throws as LoadFirstRow does, for the rows after the
  // first.
  void ScanOnce(RowWish& wish, std::int64_t keyField);

  // Reads the rest of the text for its faults, which a whole load would have met before the
  // header was used: for a run that fails on its header before the scan has read the rest.
  void CheckText();

  // Up to `length` bytes from the start of the text, after its byte-order mark: the file's own
  // bytes when it has none. For a run that fails on its header, to tell what kind of file it read.
  std::string TextStart(std::size_t length) const;

  std::int32_t RowCount() const { return static_cast<std::int32_t>(scan_.rowStarts.size()); }

  // The row's text without its line break. A row of several lines is joined with CR LF. The text
  // lives until the next call; the row read last is kept, as its cells are often asked for in turn.
  std::string_view RowText(std::int32_t row) const;

  // The detected delimiter, or '\0' when lines are not split.
  char Delimiter() const { return dialect_.delimiter; }

  // Whether the text is Windows-1252 rather than UTF-8.
  bool IsAnsi() const { return dialect_.ansi; }

  // The number of fields of the widest row.
  std::int32_t WidestRow() const { return static_cast<std::int32_t>(scan_.widestRow); }

 private:
  // The file as its first look left it; the rows it found are still to be checked.
  explicit LenderFile(LenderStart start);

  // Calls visit(row, text) for each of the rows, given in ascending order, reading the file in
  // large pieces rather than row by row.
  template <typename Visit>
  void ForEachRow(std::span<const std::int32_t> rows, Visit visit) const;

  std::uint64_t RowEnd(std::int32_t row) const;
  // Gives the wish the rows it wants of those the first look found, when it read them all.
  void TakeHeldRows(RowWish& wish, std::int64_t keyField) const;
  void CheckRows();

  std::unique_ptr<LenderSource> source_;
  LenderDialect dialect_;
  bool allRows_ = false;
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
    // Read as many of the next rows as fit in one piece, at least one.
    const std::uint64_t begin = scan_.rowStarts[rows[first]];
    std::size_t last = first;
    while (last + 1 < rows.size() && RowEnd(rows[last + 1]) - begin <= kPiece) ++last;
    std::string_view text = source_->Text(begin, RowEnd(rows[last]) - begin, piece);
    for (std::size_t i = first; i <= last; ++i) {
      const std::uint64_t start = scan_.rowStarts[rows[i]] - begin;
      visit(rows[i], JoinedRowText(text.substr(start, RowEnd(rows[i]) - begin - start), joined));
    }
    first = last + 1;
  }
}

}  // namespace ostrivel::lookup
