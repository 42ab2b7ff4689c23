// Finding a lender file's rows 64 bytes at a time, with their field counts and first cells.

#include "lookup/lender_file/row_scanner.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <string_view>
#include <utility>

#include "lookup/lender_file/block_masks.h"
#include "lookup/lender_file/cell_hash.h"

namespace ostrivel::lookup {
namespace {

const auto MasksOf = ScanBlockMasks().masks;

// Bits from..to-1.
std::uint64_t Span(unsigned from, unsigned to) {
  std::uint64_t below = to >= 64 ? ~0ULL : (1ULL << to) - 1;
  std::uint64_t under = from >= 64 ? ~0ULL : (1ULL << from) - 1;
  return below & ~under;
}

}  // namespace

std::size_t RowScanner::Feed(const char* data, std::size_t size, std::uint64_t offset, bool atEnd,
                             bool takeAll) {
  std::size_t rowStart = 0;
  std::int64_t outsideDelimiters = 0;
  std::size_t firstDelimiter = SIZE_MAX;  // of the row in progress, outside quotes
  bool irregular = false;
  bool rowCarried = carried_;                 // the row in progress started before these bytes
  std::uint64_t quoteCarry = carriedQuotes_;  // all ones when the quotes so far are odd
  std::uint64_t previousMarks = 1;            // a quote at the row's start opens a field
  std::uint64_t previousCr = 0;

  for (std::size_t base = 0; base < size; base += 64) {
    const char* block = data + base;
    const std::size_t length = std::min<std::size_t>(64, size - base);
    const std::uint64_t valid = Span(0, static_cast<unsigned>(length));
    const BlockMasks masks = MasksOf(block, delimiter_);
    const std::uint64_t quotes = masks.quotes & valid;
    const std::uint64_t delimiters = delimiter_ ? masks.delimiters & valid : 0;
    const std::uint64_t crs = masks.crs & valid;
    const std::uint64_t lfs = masks.lfs & valid;

    const std::uint64_t inside = PrefixParity(quotes) ^ quoteCarry;
    quoteCarry = (inside >> 63) ? ~0ULL : 0;
    const std::uint64_t marks = delimiters | quotes | crs | lfs;
    // A quote opens a field only right after a delimiter, a quote or a line break, and closes it
    // only right before one of them; anything else makes the row irregular.
    bool nextIsMark = true;
    if (base + 64 < size) {
      char next = block[64];
      nextIsMark =
          next == '"' || next == '\r' || next == '\n' || (delimiter_ && next == delimiter_);
    }
    const std::uint64_t marksBefore = (marks << 1) | previousMarks;
    const std::uint64_t marksAfter = (marks >> 1) | (nextIsMark ? 1ULL << 63 : 0);
    const std::uint64_t odd =
        ((quotes & inside) & ~marksBefore) | ((quotes & ~inside) & ~marksAfter);
    const std::uint64_t counted = delimiters & ~inside;
    std::uint64_t ends = (crs & ~inside) | (lfs & ~inside & ~((crs << 1) | previousCr));
    previousMarks = marks >> 63;
    previousCr = crs >> 63;

    unsigned from = 0;
    while (ends != 0) {
      const auto at = static_cast<unsigned>(std::countr_zero(ends));
      const std::uint64_t part = Span(from, at);
      outsideDelimiters += std::popcount(counted & part);
      if (firstDelimiter == SIZE_MAX && (counted & part) != 0) {
        firstDelimiter = base + std::countr_zero(counted & part);
      }
      irregular = irregular || (odd & part) != 0;

      const std::size_t rowEnd = base + at;
      std::size_t breakLength = 1;
      if (data[rowEnd] == '\r') {
        if (rowEnd + 1 >= size && !atEnd) return Taken(rowStart);  // an LF may follow
        if (rowEnd + 1 < size && data[rowEnd + 1] == '\n') breakLength = 2;
      }
      if (std::exchange(rowCarried, false)) {
        LeaveToCaller(carriedStart_);
      } else {
        FinishRow(data, rowStart, rowEnd, firstDelimiter, offset, outsideDelimiters, irregular);
      }
      rowStart = rowEnd + breakLength;
      outsideDelimiters = 0;
      firstDelimiter = SIZE_MAX;
      irregular = false;
      from = at + 1;
      ends &= ends - 1;
    }
    const std::uint64_t rest = Span(from, 64) & valid;
    outsideDelimiters += std::popcount(counted & rest);
    if (firstDelimiter == SIZE_MAX && (counted & rest) != 0) {
      firstDelimiter = base + std::countr_zero(counted & rest);
    }
    irregular = irregular || (odd & rest) != 0;
  }

  if (atEnd && rowStart < size) {
    // The last row, which may still have to give up its last line: the caller settles it.
    LeaveToCaller(rowCarried ? carriedStart_ : offset + rowStart);
    return Taken(size);
  }
  if (takeAll && rowStart == 0) {
    // A row longer than the bytes given: what follows continues it from the quotes so far.
    if (!carried_) carriedStart_ = offset;
    carried_ = true;
    carriedQuotes_ = quoteCarry;
    return size;
  }
  return Taken(rowStart);
}

std::size_t RowScanner::Taken(std::size_t taken) {
  // Bytes passed again start at a row's start, unless they continue the carried row.
  if (taken > 0) {
    carried_ = false;
    carriedQuotes_ = 0;
  }
  return taken;
}

void RowScanner::LeaveToCaller(std::uint64_t start) {
  scan_.widestRow = std::max(scan_.widestRow, scan_.lastRowFields);
  scan_.lastRowFields = 0;
  scan_.rowStarts.push_back(start);
  scan_.firstCellHashes.push_back(0);
  scan_.rowsToCheck.push_back(static_cast<std::int32_t>(scan_.rowStarts.size() - 1));
  scan_.MarkIrregular(scan_.rowStarts.size() - 1);
}

void RowScanner::FinishRow(const char* data, std::size_t start, std::size_t end,
                           std::size_t firstDelimiter, std::uint64_t offset,
                           std::int64_t outsideDelimiters, bool irregular) {
  std::string_view text(data + start, end - start);
  // A first cell that starts with a blank or a quote, holds a vertical tab, or is Windows-1252
  // beyond ASCII is not stored as it stands; the caller works it out. In any other regular row
  // the first delimiter outside quotes is the first delimiter.
  std::string_view first = text.substr(0, std::min(firstDelimiter, end) - start);
  bool plainFirst = first.empty() || (first.front() != ' ' && first.front() != '"');
  for (char c : first) {
    if (c == '\v' || (ansi_ && (c & 0x80))) plainFirst = false;
  }
  if (irregular || !plainFirst) return LeaveToCaller(offset + start);
  scan_.rowStarts.push_back(offset + start);
  scan_.firstCellHashes.push_back(CellHash(first));
  scan_.widestRow = std::max(scan_.widestRow, scan_.lastRowFields);
  scan_.lastRowFields =
      delimiter_ ? outsideDelimiters + (!text.empty() && text.back() != delimiter_) : !text.empty();
}

}  // namespace ostrivel::lookup
