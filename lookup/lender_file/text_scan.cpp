// Reading a lender file's text a piece at a time and finding its rows: the one loop every reading
// of the file goes through, with the checks of its encoding on the way.

#include "lookup/lender_file/text_scan.h"

#include <algorithm>
#include <cstring>
#include <memory>

#include "lookup/errors/errors.h"
#include "lookup/errors/limits.h"
#include "lookup/text/utf8_check.h"

namespace ostrivel::lookup {
namespace {

constexpr std::size_t kPiece = 1 << 20;
// The row scanner reads blocks of 64 bytes, also past the end of what it is given.
constexpr std::size_t kPadding = 64;

}  // namespace

void CheckRowCount(const RowScan& scan) {
  if (scan.rowStarts.size() > static_cast<std::uint64_t>(kMostRows)) {
    throw BeyondLimit("The lender file has", kMostRows, "rows");
  }
}

TextScanEnd ScanText(const LenderSource& source, const TextStretch& stretch,
                     const LenderDialect& dialect, std::size_t enoughRows, RowScan& scan,
                     const PieceVisit* eachPiece) {
  using Stop = TextScanEnd::Stop;
  const std::uint64_t begin = stretch.begin;
  const bool validateUtf8 = dialect.utf8Marked;
  const std::uint64_t end = std::min(stretch.end, source.Size());
  RowScanner scanner(dialect.delimiter, dialect.ansi, scan);
  Utf8Check utf8;
  // A piece, or less for a shorter text: zeroing megabytes would be most of a small file's load.
  const std::uint64_t left = end - std::min(begin, end);
  std::size_t capacity = static_cast<std::size_t>(std::min<std::uint64_t>(kPiece, left + 1));
  auto buffer = std::make_unique_for_overwrite<char[]>(capacity + kPadding);
  std::size_t filled = 0;          // bytes in the buffer not yet taken by the scanner
  std::uint64_t bufferAt = begin;  // where the buffer's first byte stands in the text
  std::uint64_t next = begin;      // the next byte to read
  bool textEnded = false;
  for (;;) {
    if (filled == capacity) {  // left untaken for a CR at its end: room for the byte after it
      auto larger = std::make_unique_for_overwrite<char[]>(2 * capacity + kPadding);
      std::memcpy(larger.get(), buffer.get(), filled);
      buffer = std::move(larger);
      capacity *= 2;
    }
    const std::size_t room = capacity - filled;
    const std::size_t got =
        source.Read(next, buffer.get() + filled, std::min<std::uint64_t>(room, end - next));
    next += got;
    // The source ends at `end`, or at its own end when the text goes on in another.
    const bool atLimit = (next == end && end < source.Size()) || (stretch.textGoesOn && got < room);
    if (validateUtf8) utf8.Add(std::string_view(buffer.get() + filled, got));
    std::size_t usable = got;
    if (const void* zero = std::memchr(buffer.get() + filled, '\0', got)) {
      usable = static_cast<const char*>(zero) - (buffer.get() + filled);
      textEnded = true;
    }
    textEnded = textEnded || (got < room && !atLimit);
    filled += usable;
    std::memset(buffer.get() + filled, 0, kPadding);

    std::size_t taken =
        scanner.Feed(buffer.get(), filled, bufferAt, textEnded, filled == capacity && !atLimit);
    if (eachPiece) (*eachPiece)(buffer.get(), bufferAt, taken);
    CheckRowCount(scan);
    if (scan.rowStarts.size() >= enoughRows) return {Stop::EnoughRows};
    if (bufferAt == begin && taken > 0 && enoughRows == SIZE_MAX && !eachPiece) {
      // Room for the rows the first piece suggests, so the lists are not copied as they grow.
      const double rowsPerByte = static_cast<double>(scan.rowStarts.size()) / taken;
      const auto expected = static_cast<std::size_t>(rowsPerByte * source.Size() * 1.05) + 16;
      scan.rowStarts.reserve(expected);
      scan.firstCellHashes.reserve(expected);
    }
    if (textEnded) {
      // The text ends at a U+0000, but all of a UTF-8 file must decode.
      while (validateUtf8 && got == room) {
        std::size_t more = source.Read(next, buffer.get(), capacity);
        utf8.Add(std::string_view(buffer.get(), more));
        next += more;
        if (more < capacity) break;
      }
      if (validateUtf8 && !utf8.Valid()) throw EEncodingError();
      return {Stop::TextEnded, bufferAt + filled};
    }
    if (atLimit) {
      if (validateUtf8 && !utf8.Valid()) throw EEncodingError();
      return {taken == filled ? Stop::RowStartAtLimit : Stop::InsideRowAtLimit};
    }
    std::memmove(buffer.get(), buffer.get() + taken, filled - taken);
    bufferAt += taken;
    filled -= taken;
  }
}

}  // namespace ostrivel::lookup
