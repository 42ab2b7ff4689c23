// Opening a lender file, finding its rows and delimiter, and reading a row's text back: all that
// the table's load and a run's first look at the file do.

#include "lookup/lender_file/lender_file.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <utility>

#include "lookup/errors/errors.h"
#include "lookup/errors/limits.h"
#include "lookup/lender_file/cell_hash.h"
#include "lookup/lender_file/csv_fields.h"
#include "lookup/lender_file/decoded_utf16_source.h"
#include "lookup/lender_file/delimiter_detection.h"
#include "lookup/lender_file/disk_file_source.h"
#include "lookup/lender_file/held_text_source.h"
#include "lookup/lender_file/text_scan.h"
#include "lookup/platform/file_bytes.h"
#include "lookup/text/byte_order_mark.h"
#include "lookup/text/line_breaks.h"
#include "lookup/text/utf_text.h"

namespace ostrivel::lookup {
std::unique_ptr<LenderFile> LenderFile::Open(const std::string& fileName, bool decodeAsRead) {
  InputFile input(fileName, InputFile::Sharing::ReadAndWrite);
  std::unique_ptr<LenderSource> source;
  ByteOrderMark mark = ByteOrderMark::None;
  if (input.IsDisk()) {
    const auto size = static_cast<std::uint64_t>(input.CurrentStamp().size);
    // A run reads the whole file after the list is taken; the system can read it meanwhile.
    input.ReadAhead();
    char head[3] = {};
    std::size_t got = input.ReadAt(0, head, std::min<std::uint64_t>(sizeof head, size));
    if (got == 0) return nullptr;
    mark = ByteOrderMarkOf(std::string_view(head, got));
    source = std::make_unique<DiskFileSource>(std::move(input), MarkLength(mark), size);
  } else {
    // A pipe or device cannot be read twice: hold its text.
    FileBytes bytes = FileBytes::Read(input);
    if (bytes.View().empty()) return nullptr;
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
  return std::unique_ptr<LenderFile>(
      new LenderFile(std::move(source), mark == ByteOrderMark::None, mark == ByteOrderMark::Utf8));
}

std::unique_ptr<LenderFile> LenderFile::Load(const std::string& fileName, std::int32_t maxRows,
                                             std::int32_t ignoreRows) {
  std::unique_ptr<LenderFile> file = Open(fileName, false);
  if (file) file->Scan(maxRows, ignoreRows);
  return file;
}

std::unique_ptr<LenderFile> LenderFile::LoadFirstRow(const std::string& fileName) {
  std::unique_ptr<LenderFile> file = Open(fileName, true);
  if (file) file->ScanFirstRow();
  return file;
}

LenderFile::LenderFile(std::unique_ptr<LenderSource> source, bool ansi, bool utf8Marked)
    : source_(std::move(source)), dialect_{ansi, utf8Marked, '\0'} {}

std::uint64_t LenderFile::RowEnd(std::int32_t row) const {
  return row + 1 < RowCount() ? scan_.rowStarts[row + 1] : textEnd_;
}

bool LenderFile::ScanRows(std::uint64_t begin, const LenderDialect& dialect, std::size_t enoughRows,
                          RowScan& scan) {
  const TextScanEnd end = ScanText(*source_, {begin}, dialect, enoughRows, scan, nullptr);
  if (end.stop != TextScanEnd::Stop::TextEnded) return true;
  textEnd_ = end.textEnd;
  return false;
}

std::string_view LenderFile::RowText(std::int32_t row) const {
  if (row != keptRow_) {
    source_->CheckUnchanged();
    const std::uint64_t start = scan_.rowStarts[row];
    kept_ = JoinedRowText(source_->Text(start, RowEnd(row) - start, raw_), joined_);
    keptRow_ = row;
  }
  return kept_;
}

std::uint64_t LenderFile::LastLineStart(std::uint64_t rowStart) const {
  // Read from the end, a little at a time: the row may be most of the file.
  constexpr std::uint64_t kChunk = 1 << 16;
  ReadBuffer chunk;
  bool atEnd = true;
  for (std::uint64_t end = textEnd_; end > rowStart;) {
    const std::uint64_t from = end - std::min(kChunk, end - rowStart);
    std::string_view text = source_->Text(from, end - from, chunk);
    if (std::exchange(atEnd, false)) text = WithoutLineBreak(text);
    const std::size_t lineBreak = text.find_last_of("\r\n");
    if (lineBreak != std::string_view::npos) return from + lineBreak + 1;
    end = from;
  }
  return rowStart;
}

void LenderFile::SettleLastRow() {
  // A line is taken in only when another line follows it, so the last line is a row of its own.
  const std::int32_t last = RowCount() - 1;
  const std::uint64_t start = scan_.rowStarts[last];
  const std::uint64_t lastLine = LastLineStart(start) - start;
  scan_.rowsToCheck.push_back(last);
  scan_.MarkIrregular(last);
  if (lastLine > 0) {
    scan_.rowStarts.push_back(start + lastLine);
    scan_.firstCellHashes.push_back(0);
    scan_.rowsToCheck.push_back(last + 1);
    scan_.MarkIrregular(last + 1);
  } else {
    scan_.widestRow = std::max(scan_.widestRow, scan_.lastRowFields);
  }
  scan_.lastRowFields = 0;
  CheckRowCount(scan_);
}

void LenderFile::CheckRows() {
  std::sort(scan_.rowsToCheck.begin(), scan_.rowsToCheck.end());
  scan_.rowsToCheck.erase(std::unique(scan_.rowsToCheck.begin(), scan_.rowsToCheck.end()),
                          scan_.rowsToCheck.end());
  auto check = [this](std::int32_t row, std::string_view text) {
    scan_.widestRow =
        std::max(scan_.widestRow, SplitRow(text, dialect_, 0, scan_.firstCellHashes[row]));
  };
  // The first row is at hand from the delimiter's detection; it is not read again, as it may be
  // most of the file.
  std::span<const std::int32_t> rows(scan_.rowsToCheck);
  if (!rows.empty() && rows.front() == keptRow_) {
    check(keptRow_, kept_);
    rows = rows.subspan(1);
  }
  ForEachRow(rows, check);
  scan_.rowsToCheck.clear();
  scan_.rowsToCheck.shrink_to_fit();
}

void LenderFile::Scan(std::int32_t maxRows, std::int32_t ignoreRows) {
  std::uint64_t begin = 0;
  if (ignoreRows > 0) {
    // Rarely asked for, so simply: count the lines, then step over the ones to drop.
    RowScan lines;
    ScanRows(0, {dialect_.ansi, false, '\0'}, SIZE_MAX, lines);
    ReadBuffer scratch;
    const std::string_view text = source_->Text(0, textEnd_, scratch);
    std::size_t count = 0;
    for (std::size_t at = 0; at < text.size(); ++count) LineEnd(text, at, at);
    if (static_cast<std::size_t>(ignoreRows) < count) {
      std::size_t at = 0;
      for (std::int32_t i = 0; i < ignoreRows; ++i) LineEnd(text, at, at);
      begin = at;
    }
  }

  ScanAllRows(begin, FindDelimiter(begin), maxRows);
}

void LenderFile::ScanAllRows(std::uint64_t begin, bool wholeText, std::int32_t maxRows) {
  allRows_ = true;
  if (!wholeText) {
    scan_ = RowScan();
    ScanRows(begin, dialect_, SIZE_MAX, scan_);
    source_->CheckUnchanged();  // a file written to while it was scanned has no one set of rows
    if (RowCount() == 0) throw FileIsEmpty();
    SettleLastRow();
  }
  if (maxRows > 0 && RowCount() > maxRows) KeepRows(maxRows);
  CheckRows();
  CheckWidestRow(scan_.widestRow);
}

bool LenderFile::FindDelimiter(std::uint64_t begin) {
  // Rows do not depend on the delimiter, so a first look finds the two rows it is detected from.
  // When they are all there is, or the first of them swallows the rest, that look reads the whole
  // text, and its rows are the file's: only their fields are to be found again when the delimiter
  // is not the one the look assumed.
  const bool wholeText = !ScanRows(begin, {dialect_.ansi, dialect_.utf8Marked, ','}, 3, scan_);
  if (wholeText) {
    if (RowCount() == 0) throw FileIsEmpty();
    SettleLastRow();
  }
  // The first row is read last, so that it is at hand for the header lookups to come.
  const std::string secondRow(RowCount() > 1 ? RowText(1) : std::string_view());
  dialect_.delimiter = DetectDelimiter(RowText(0), secondRow);
  if (wholeText && dialect_.delimiter != ',') KeepRows(RowCount());
  return wholeText;
}

void LenderFile::KeepRows(std::int32_t rows) {
  if (RowCount() > rows) textEnd_ = scan_.rowStarts[rows];
  scan_.rowStarts.resize(rows);
  scan_.firstCellHashes.resize(rows);
  // The widest of the rows that stay, and their first cells, split with the delimiter found.
  scan_.widestRow = 0;
  scan_.lastRowFields = 0;
  scan_.rowsToCheck.clear();
  for (std::int32_t row = 0; row < rows; ++row) {
    scan_.rowsToCheck.push_back(row);
    scan_.MarkIrregular(row);
  }
}

void LenderFile::ScanFirstRow() {
  // A first look that read the whole text, as when the first row swallows the rest, found every
  // row: they are kept, as a load keeps them, rather than looked for once more.
  if (FindDelimiter(0)) return ScanAllRows(0, true, -1);
  KeepRows(1);
  CheckRows();
  CheckWidestRow(scan_.widestRow);
}

}  // namespace ostrivel::lookup
