// Reading a lender file after its first look: finding all of its rows or keeping the first,
// checking them, and reading a row's text back, for the table's load and for a run.

#include "lookup/lender_file/lender_file.h"

#include <algorithm>
#include <utility>

#include "lookup/errors/errors.h"
#include "lookup/lender_file/found_rows.h"
#include "lookup/lender_file/text_scan.h"
#include "lookup/text/line_breaks.h"

namespace ostrivel::lookup {

std::unique_ptr<LenderFile> LenderFile::Load(const std::string& fileName, std::int32_t maxRows,
                                             std::int32_t ignoreRows) {
  std::optional<FirstLook> look = FirstLook::Open(fileName, false);
  if (!look) return nullptr;
  std::uint64_t begin = 0;
  if (ignoreRows > 0) {
    // Rarely asked for, so simply: count the lines, then step over the ones to drop.
    RowScan lines;
    const LenderSource& source = look->Text();
    const std::uint64_t textEnd =
        ScanText(source, {0}, {look->TextForm().ansi, false, '\0'}, SIZE_MAX, lines, nullptr)
            .textEnd;
    ReadBuffer scratch;
    const std::string_view text = source.Text(0, textEnd, scratch);
    std::size_t count = 0;
    for (std::size_t at = 0; at < text.size(); ++count) LineEnd(text, at, at);
    if (static_cast<std::size_t>(ignoreRows) < count) {
      std::size_t at = 0;
      for (std::int32_t i = 0; i < ignoreRows; ++i) LineEnd(text, at, at);
      begin = at;
    }
  }
  std::unique_ptr<LenderFile> file(new LenderFile(std::move(*look).Take(begin)));
  file->ScanAllRows(maxRows);
  return file;
}

std::unique_ptr<LenderFile> LenderFile::LoadFirstRow(const std::string& fileName) {
  std::optional<FirstLook> look = FirstLook::Open(fileName, true);
  if (!look) return nullptr;
  std::unique_ptr<LenderFile> file(new LenderFile(std::move(*look).Take(0)));
  file->ScanFirstRow();
  return file;
}

LenderFile::LenderFile(LenderStart start)
    : source_(std::move(start.source)),
      dialect_(start.dialect),
      rowsBegin_(start.rowsBegin),
      wholeText_(start.wholeText),
      textEnd_(start.textEnd),
      scan_(std::move(start.rows)),
      joined_(std::move(start.firstRow)) {
  // The first row is at hand for the header lookups to come, and for the check of its fields.
  keptRow_ = 0;
  kept_ = joined_;
}

std::uint64_t LenderFile::RowEnd(std::int32_t row) const {
  return row + 1 < RowCount() ? scan_.rowStarts[row + 1] : textEnd_;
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

void LenderFile::ScanAllRows(std::int32_t maxRows) {
  allRows_ = true;
  if (!wholeText_) {
    scan_ = RowScan();
    const TextScanEnd end = ScanText(*source_, {rowsBegin_}, dialect_, SIZE_MAX, scan_, nullptr);
    textEnd_ = end.textEnd;
    source_->CheckUnchanged();  // a file written to while it was scanned has no one set of rows
    if (RowCount() == 0) throw FileIsEmpty();
    SettleLastRow(*source_, textEnd_, scan_);
  }
  if (maxRows > 0 && RowCount() > maxRows) KeepFirstRows(maxRows, scan_, textEnd_);
  CheckRows();
  CheckWidestRow(scan_.widestRow);
}

void LenderFile::ScanFirstRow() {
  // A first look that read the whole text, as when the first row swallows the rest, found every
  // row: they are kept, as a load keeps them, rather than looked for once more.
  if (wholeText_) return ScanAllRows(-1);
  KeepFirstRows(1, scan_, textEnd_);
  CheckRows();
  CheckWidestRow(scan_.widestRow);
}

}  // namespace ostrivel::lookup
