// The first look at a lender file: its byte-order mark, the form of its text, the delimiter found
// from its first two rows, and its first row.

#include "lookup/lender_file/first_look.h"

#include <algorithm>
#include <utility>

#include "lookup/errors/errors.h"
#include "lookup/lender_file/decoded_utf16_source.h"
#include "lookup/lender_file/delimiter_detection.h"
#include "lookup/lender_file/disk_file_source.h"
#include "lookup/lender_file/found_rows.h"
#include "lookup/lender_file/held_text_source.h"
#include "lookup/lender_file/row_text.h"
#include "lookup/lender_file/text_scan.h"
#include "lookup/platform/file_bytes.h"
#include "lookup/text/byte_order_mark.h"
#include "lookup/text/utf_text.h"

namespace ostrivel::lookup {

std::optional<FirstLook> FirstLook::Open(const std::string& fileName, bool decodeAsRead) {
  InputFile input(fileName, InputFile::Sharing::ReadAndWrite);
  std::unique_ptr<LenderSource> source;
  ByteOrderMark mark = ByteOrderMark::None;
  if (input.IsDisk()) {
    const auto size = static_cast<std::uint64_t>(input.CurrentStamp().size);
    // A run reads the whole file after the list is taken; the system can read it meanwhile.
    input.ReadAhead();
    char head[3] = {};
    std::size_t got = input.ReadAt(0, head, std::min<std::uint64_t>(sizeof head, size));
    if (got == 0) return std::nullopt;
    mark = ByteOrderMarkOf(std::string_view(head, got));
    source = std::make_unique<DiskFileSource>(std::move(input), MarkLength(mark), size);
  } else {
    // A pipe or device cannot be read twice: hold its text.
    FileBytes bytes = FileBytes::Read(input);
    if (bytes.View().empty()) return std::nullopt;
    mark = ByteOrderMarkOf(bytes.View());
    source = std::make_unique<HeldTextSource>(std::string(bytes.View()), MarkLength(mark));
  }
  const bool bigEndian = mark == ByteOrderMark::Utf16BigEndian;
  if (mark == ByteOrderMark::Utf16LittleEndian || bigEndian) {
    if (source->Size() == 1) throw EEncodingError();  // nothing decodes from a single byte
    if (decodeAsRead) {
      source = std::make_unique<DecodedUtf16Source>(std::move(source), bigEndian);
    } else {
      std::string bytes(source->Size(), '\0');
      bytes.resize(source->Read(0, bytes.data(), bytes.size()));
      source = std::make_unique<HeldTextSource>(ToUtf8(Utf16Text(bytes, bigEndian)));
    }
  }
  return FirstLook(std::move(source),
                   {mark == ByteOrderMark::None, mark == ByteOrderMark::Utf8, '\0'});
}

LenderStart FirstLook::Take(std::uint64_t begin) && {
  LenderStart start;
  start.source = std::move(source_);
  start.dialect = dialect_;
  start.rowsBegin = begin;
  const LenderSource& source = *start.source;
  RowScan& rows = start.rows;
  // When the first two rows are all there is, or the first of them swallows the rest, this look
  // reads the whole text, and its rows are the file's.
  const TextScanEnd end =
      ScanText(source, {begin}, {dialect_.ansi, dialect_.utf8Marked, ','}, 3, rows, nullptr);
  start.wholeText = end.stop == TextScanEnd::Stop::TextEnded;
  if (start.wholeText) {
    start.textEnd = end.textEnd;
    if (rows.rowStarts.empty()) throw FileIsEmpty();
    SettleLastRow(source, start.textEnd, rows);
  }
  const std::size_t rowCount = rows.rowStarts.size();
  ReadBuffer raw;
  std::string joined;
  auto rowText = [&](std::size_t row) {
    source.CheckUnchanged();
    const std::uint64_t rowStart = rows.rowStarts[row];
    const std::uint64_t rowEnd = row + 1 < rowCount ? rows.rowStarts[row + 1] : start.textEnd;
    return JoinedRowText(source.Text(rowStart, rowEnd - rowStart, raw), joined);
  };
  const std::string secondRow(rowCount > 1 ? rowText(1) : std::string_view());
  start.firstRow = rowText(0);
  start.dialect.delimiter = DetectDelimiter(start.firstRow, secondRow);
  if (start.wholeText && start.dialect.delimiter != ',') {
    KeepFirstRows(static_cast<std::int32_t>(rowCount), rows, start.textEnd);
  }
  return start;
}

}  // namespace ostrivel::lookup
