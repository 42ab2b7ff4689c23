// What is done to the rows a scan of the lender file found once the scan is over: its last row
// settled, and only the first rows kept.

#include "lookup/lender_file/found_rows.h"

#include <algorithm>
#include <utility>

#include "lookup/lender_file/text_scan.h"
#include "lookup/text/line_breaks.h"

namespace ostrivel::lookup {
namespace {

// Where the last line of the last row, which starts at `rowStart`, starts: after the row's last
// line break but the one that ends it.
std::uint64_t LastLineStart(const LenderSource& source, std::uint64_t textEnd,
                            std::uint64_t rowStart) {
  // Read from the end, a little at a time: the row may be most of the file.
  constexpr std::uint64_t kChunk = 1 << 16;
  ReadBuffer chunk;
  bool atEnd = true;
  for (std::uint64_t end = textEnd; end > rowStart;) {
    const std::uint64_t from = end - std::min(kChunk, end - rowStart);
    std::string_view text = source.Text(from, end - from, chunk);
    if (std::exchange(atEnd, false)) text = WithoutLineBreak(text);
    const std::size_t lineBreak = text.find_last_of("\r\n");
    if (lineBreak != std::string_view::npos) return from + lineBreak + 1;
    end = from;
  }
  return rowStart;
}

}  // namespace

void SettleLastRow(const LenderSource& source, std::uint64_t textEnd, RowScan& scan) {
  const auto last = static_cast<std::int32_t>(scan.rowStarts.size()) - 1;
  const std::uint64_t start = scan.rowStarts[last];
  const std::uint64_t lastLine = LastLineStart(source, textEnd, start) - start;
  scan.rowsToCheck.push_back(last);
  scan.MarkIrregular(last);
  if (lastLine > 0) {
    scan.rowStarts.push_back(start + lastLine);
    scan.firstCellHashes.push_back(0);
    scan.rowsToCheck.push_back(last + 1);
    scan.MarkIrregular(last + 1);
  } else {
    scan.widestRow = std::max(scan.widestRow, scan.lastRowFields);
  }
  scan.lastRowFields = 0;
  CheckRowCount(scan);
}

void KeepFirstRows(std::int32_t rows, RowScan& scan, std::uint64_t& textEnd) {
  if (scan.rowStarts.size() > static_cast<std::size_t>(rows)) textEnd = scan.rowStarts[rows];
  scan.rowStarts.resize(rows);
  scan.firstCellHashes.resize(rows);
  scan.widestRow = 0;
  scan.lastRowFields = 0;
  scan.rowsToCheck.clear();
  for (std::int32_t row = 0; row < rows; ++row) {
    scan.rowsToCheck.push_back(row);
    scan.MarkIrregular(row);
  }
}

}  // namespace ostrivel::lookup
