// The first look at a lender file: its byte-order mark, the form of its text, the delimiter found
// from its first two rows, and its first row, described for the scans that read it afterwards.

#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "lookup/lender_file/lender_dialect.h"
#include "lookup/lender_file/lender_source.h"
#include "lookup/lender_file/row_scanner.h"

namespace ostrivel::lookup {

// What the first look found: the text to read, how to read it, and the rows it met on the way.
// Every later scan takes this and guesses nothing.
struct LenderStart {
  std::unique_ptr<LenderSource> source;
  LenderDialect dialect;
  // Where the rows start in the text: after the lines a load was asked to drop.
  std::uint64_t rowsBegin = 0;
  // The rows the look found: the first three, or every row of the text when `wholeText`, then
  // settled and left to be checked with the delimiter found.
  RowScan rows;
  // Whether finding the first two rows took reading the whole text, which has then been checked.
  bool wholeText = false;
  // Where the text ends, when `wholeText`.
  std::uint64_t textEnd = 0;
  // The first row's text, as RowText gives it: the header a run looks its columns up in.
  std::string firstRow;
};

// Opens a lender file and reads as much of it as telling how it is read takes.
class FirstLook {
 public:
  // Opens the named file (UTF-8 name) and reads its byte-order mark; no look for a file of 0
  // bytes. A UTF-16 file is decoded whole at once, or with `decodeAsRead` piece by piece as it is
  // read. Throws EFOpenError, and EEncodingError for a UTF-16 file of a single byte.
  static std::optional<FirstLook> Open(const std::string& fileName, bool decodeAsRead);

  // The text as the byte-order mark says to read it, for a load that drops its first lines.
  const LenderSource& Text() const { return *source_; }
  // How the byte-order mark says to read the text; its delimiter is still to be found.
  const LenderDialect& TextForm() const { return dialect_; }

  // Finds the first two rows from `begin`, and the delimiter from them. Rows do not depend on the
  // delimiter, so they are found with ',' and only their fields are found again when it is
  // another. Throws "File is empty" when the text has no row from `begin`, and as ScanText does.
  LenderStart Take(std::uint64_t begin) &&;

 private:
  FirstLook(std::unique_ptr<LenderSource> source, LenderDialect dialect)
      : source_(std::move(source)), dialect_(dialect) {}

  std::unique_ptr<LenderSource> source_;
  LenderDialect dialect_;
};

}  // namespace ostrivel::lookup
