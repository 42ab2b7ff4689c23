// Reading a lender file after its first look: keeping its first row, or all of its rows when the
// look found them all, checking them, and reading a row's text back.

#include "lookup/lender_file/lender_file.h"

#include <algorithm>
#include <utility>

#include "lookup/errors/errors.h"
#include "lookup/lender_file/found_rows.h"
#include "lookup/lender_file/text_scan.h"

namespace ostrivel::lookup {

std::unique_ptr<LenderFile> LenderFile::LoadFirstRow(const std::string& fileName) {
  std::optional<FirstLook> look = FirstLook::Open(fileName, true);
  if (!look) return nullptr;
  return FromFirstLook(std::move(*look).Take(0));
}

std::unique_ptr<LenderFile> LenderFile::FromFirstLook(LenderStart start) {
  std::unique_ptr<LenderFile> file(new LenderFile(std::move(start)));
  // A first look that read the whole text, as when the first row swallows the rest, found every
  // row: they are kept, rather than looked for once more.
  if (!file->allRows_) KeepFirstRows(1, file->scan_, file->textEnd_);
  file->CheckRows();
  CheckWidestRow(file->scan_.widestRow);
  return file;
}

LenderFile::LenderFile(LenderStart start)
    : source_(std::move(start.source)),
      dialect_(start.dialect),
      allRows_(start.wholeText),
      textEnd_(start.textEnd),
      scan_(std::move(start.rows)),
      joined_(std::move(start.firstRow)) {
  // The first row is at hand for the header lookups to come, and for the check of its fields.
  keptRow_ = 0;
  kept_ = joined_;
}

std::string LenderFile::TextStart(std::size_t length) const {
  std::string start(length, '\0');
  start.resize(source_->Read(0, start.data(), length));
  return start;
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

}  // namespace ostrivel::lookup
