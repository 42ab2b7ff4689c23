// Reading a lender file's text a piece at a time and finding its rows: the one loop every reading
// of the file goes through, with the checks of its encoding on the way.

#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>

#include "lookup/lender_file/lender_dialect.h"
#include "lookup/lender_file/lender_source.h"
#include "lookup/lender_file/row_scanner.h"

namespace ostrivel::lookup {

// The stretch of a source's text a scan reads: from `begin` up to `end` at most, or up to the
// source's end when `textGoesOn` in another source (a part of a UTF-16 file decoded on its own).
struct TextStretch {
  std::uint64_t begin = 0;
  std::uint64_t end = UINT64_MAX;
  bool textGoesOn = false;
};

// How a scan of the text stopped, and where the text ended when it did.
struct TextScanEnd {
  enum class Stop { EnoughRows, TextEnded, RowStartAtLimit, InsideRowAtLimit } stop;
  std::uint64_t textEnd = 0;
};

// What ScanText calls with each piece of the text it fed the scanner: the piece's bytes, where
// they start in the text, and how many the scanner took.
using PieceVisit = std::function<void(const char*, std::uint64_t, std::size_t)>;

// Scans the stretch of the source's text into `scan`, its fields split by the dialect's delimiter,
// until `enoughRows` rows are found, passing each piece to eachPiece when given. Throws
// EEncodingError when the dialect wants UTF-8 checked and the text read does not decode, and as
// CheckRowCount does.
TextScanEnd ScanText(const LenderSource& source, const TextStretch& stretch,
                     const LenderDialect& dialect, std::size_t enoughRows, RowScan& scan,
                     const PieceVisit* eachPiece);

// Throws when the scan has found more rows than a lender file may have.
void CheckRowCount(const RowScan& scan);

}  // namespace ostrivel::lookup
