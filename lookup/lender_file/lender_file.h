// The lender file as the lookup reads it: its text, cut into rows, read once in full for a table
// or scanned once for the rows a search wants.

#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>

#include "lookup/lender_file/lender_source.h"
#include "lookup/lender_file/row_scanner.h"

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
  // Opens and reads the named file (UTF-8 name) in full. Gives no file for a file of 0 bytes.
  // Throws EFOpenError, EEncodingError for a marked file whose bytes do not decode, and "File is
  // empty" when no line remains.
  static std::unique_ptr<LenderFile> Load(const std::string& fileName, std::int32_t maxRows,
                                          std::int32_t ignoreRows);

  // As Load with 1 row, ready for ScanOnce: the first row is read with the delimiter found from
  // the first two. A UTF-16 file is decoded as it is read, never held whole. When finding the
  // first two rows took reading the whole text, all rows are kept, as Load keeps them, and the
  // whole text has been checked.
  static std::unique_ptr<LenderFile> LoadFirstRow(const std::string& fileName);

  // What a scan of all rows wants of them: the rows whose key field has one of some CellHash
  // values (never 0).
  class RowWish {
   public:
    // Asks for what Wants looks at to be brought into the cache: it is asked a few rows later.
    virtual void Prefetch(std::uint64_t hash) const = 0;
    // Whether the wish wants rows with this hash; it may bring what Take compares the row with
    // into the cache, as Take is asked a few rows later.
    virtual bool Wants(std::uint64_t hash) const = 0;
    // A wanted row's text, as RowText gives it, whether RegularField finds its fields, and the
    // CellHash of its key field. The text is scanned in two parts side by side when it is large,
    // 0 and 1, each on its own thread; the rows of part 0 come first.
    virtual void Take(int part, std::string_view text, bool regular, std::uint64_t hash) = 0;
    // Drops what the part took: its rows are given again.
    virtual void Forget(int part) = 0;

   protected:
    ~RowWish() = default;
  };

  // Gives the wish the rows it wants by their field `keyField`, in row order within each part, and
  // holds nothing for the other rows. The rows after the first are read once more from the file,
  // unless the first look read them all. Throws as Load does for the rows after the first.
  void ScanOnce(RowWish& wish, std::int64_t keyField);

  // Reads the rest of the text for its faults, which Load would have met before the header was
  // used: for a run that fails on its header before the scan has read the rest.
  void CheckText();

  std::int32_t RowCount() const { return static_cast<std::int32_t>(scan_.rowStarts.size()); }

  // The row's text without its line break. A row of several lines is joined with CR LF. The text
  // lives until the next call; the row read last is kept, as its cells are often asked for in turn.
  std::string_view RowText(std::int32_t row) const;

  // The detected delimiter, or '\0' when lines are not split.
  char Delimiter() const { return delimiter_; }

  // Whether the text is Windows-1252 rather than UTF-8.
  bool IsAnsi() const { return ansi_; }

  // The number of fields of the widest row.
  std::int32_t WidestRow() const { return static_cast<std::int32_t>(scan_.widestRow); }

 private:
  // What ScanText calls with each piece of the text it fed the scanner: the piece's bytes, where
  // they start in the text, and how many the scanner took.
  using PieceVisit = std::function<void(const char*, std::uint64_t, std::size_t)>;

  LenderFile(std::unique_ptr<LenderSource> source, bool ansi, bool utf8Marked);

  // Opens the named file and reads its byte-order mark; no file for a file of 0 bytes. A UTF-16
  // file is decoded whole at once, or with `decodeAsRead` piece by piece as it is read.
  static std::unique_ptr<LenderFile> Open(const std::string& fileName, bool decodeAsRead);

  // Calls visit(row, text) for each of the rows, given in ascending order, reading the file in
  // large pieces rather than row by row.
  template <typename Visit>
  void ForEachRow(std::span<const std::int32_t> rows, Visit visit) const;

  std::uint64_t RowEnd(std::int32_t row) const;
  std::string_view RowFromRaw(std::string_view raw, std::string& scratch) const;
  void Scan(std::int32_t maxRows, std::int32_t ignoreRows);
  void ScanFirstRow();
  // Finds all rows from `begin`, after FindDelimiter (which read the whole text if `wholeText`),
  // and keeps the first `maxRows` of them (> 0), or all.
  void ScanAllRows(std::uint64_t begin, bool wholeText, std::int32_t maxRows);
  // Finds the delimiter from the first rows from `begin`; gives whether it read the whole text.
  bool FindDelimiter(std::uint64_t begin);
  // Drops the rows from `rows` on; the rows kept are to be checked.
  void KeepRows(std::int32_t rows);
  // Scans the text from `begin` until `enoughRows` rows are found, and gives whether it stopped
  // before the text's end, which it then stores in textEnd_.
  bool ScanRows(std::uint64_t begin, char delimiter, std::size_t enoughRows, bool validateUtf8,
                RowScan& scan);
  // How a scan of the text stopped.
  enum class TextStop { EnoughRows, TextEnded, RowStartAtLimit, InsideRowAtLimit };
  // Scans the text of the source from `begin` up to `end` at most, or up to the source's end
  // when `textGoesOn` in another source, passing each piece to eachPiece when given, and stores
  // where the text ended when it did.
  TextStop ScanText(const LenderSource& source, std::uint64_t begin, std::uint64_t end,
                    bool textGoesOn, char delimiter, std::size_t enoughRows, bool validateUtf8,
                    RowScan& scan, const PieceVisit* eachPiece, std::uint64_t& textEnd) const;
  // What a scan of a part of the text found: its rows, its widest row, and whether it ended at a
  // row start before the text's end.
  struct PartScan {
    std::int64_t rows = 0;
    std::int64_t widest = 0;
    bool endsAtRowStart = false;
  };
  // Scans the part of the text in the source from `begin` (a row start) up to `end`, or up to the
  // source's end when `textGoesOn` in another, giving the wish the rows it wants as the part's.
  void ScanPart(const LenderSource& source, std::uint64_t begin, std::uint64_t end, bool textGoesOn,
                RowWish& wish, std::int64_t keyField, int part, PartScan& result) const;
  // Gives the wish the rows it wants of those the first look found, when it read them all.
  void TakeHeldRows(RowWish& wish, std::int64_t keyField) const;
  // The number of fields of a row, and the CellHash of its field `keyField` (unset without it).
  std::int64_t SplitRow(std::string_view text, std::int64_t keyField, std::uint64_t& keyHash) const;
  static void CheckWidestRow(std::int64_t fields);
  // Where the last line of the last row, which starts at `rowStart`, starts: after the row's last
  // line break but the one that ends it.
  std::uint64_t LastLineStart(std::uint64_t rowStart) const;
  void SettleLastRow();
  static void CheckRowCount(const RowScan& scan);
  void CheckRows();

  std::unique_ptr<LenderSource> source_;
  bool ansi_;
  bool utf8Marked_;  // all of the text is to be checked as UTF-8
  bool allRows_ = false;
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

}  // namespace ostrivel::lookup
