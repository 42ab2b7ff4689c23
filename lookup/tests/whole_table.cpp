// The lender table as a whole load fills it: every row of a lender file read into the table, and
// the cells of earlier loads held beside the last file's.

#include "lookup/tests/whole_table.h"

#include <algorithm>
#include <optional>
#include <utility>

#include "lookup/errors/errors.h"
#include "lookup/lender_file/found_rows.h"
#include "lookup/lender_file/text_scan.h"
#include "lookup/text/line_breaks.h"
#include "lookup/text/utf_text.h"

namespace ostrivel::lookup {
namespace {

// Where the rows start after the first `ignoreRows` lines, or 0 when the text has no more lines.
std::uint64_t RowsBegin(const FirstLook& look, std::int32_t ignoreRows) {
  // Rarely asked for, so simply: count the lines, then step over the ones to drop.
  RowScan lines;
  const LenderSource& source = look.Text();
  const std::uint64_t textEnd =
      ScanText(source, {0}, {look.TextForm().ansi, false, '\0'}, SIZE_MAX, lines, nullptr).textEnd;
  ReadBuffer scratch;
  const std::string_view text = source.Text(0, textEnd, scratch);
  std::size_t count = 0;
  for (std::size_t at = 0; at < text.size(); ++count) LineEnd(text, at, at);
  if (static_cast<std::size_t>(ignoreRows) >= count) return 0;
  std::size_t at = 0;
  for (std::int32_t i = 0; i < ignoreRows; ++i) LineEnd(text, at, at);
  return at;
}

}  // namespace

std::unique_ptr<LenderFile> LoadWholeFile(const std::string& fileName, std::int32_t maxRows,
                                          std::int32_t ignoreRows) {
  std::optional<FirstLook> look = FirstLook::Open(fileName, false);
  if (!look) return nullptr;
  const std::uint64_t begin = ignoreRows > 0 ? RowsBegin(*look, ignoreRows) : 0;
  LenderStart start = std::move(*look).Take(begin);
  if (!start.wholeText) {
    start.rows = RowScan();
    start.textEnd =
        ScanText(*start.source, {begin}, start.dialect, SIZE_MAX, start.rows, nullptr).textEnd;
    start.source
        ->CheckUnchanged();  // a file written to while it was scanned has no one set of rows
    if (start.rows.rowStarts.empty()) throw FileIsEmpty();
    SettleLastRow(*start.source, start.textEnd, start.rows);
    start.wholeText = true;
  }
  if (maxRows > 0 && start.rows.rowStarts.size() > static_cast<std::size_t>(maxRows)) {
    KeepFirstRows(maxRows, start.rows, start.textEnd);
  }
  return LenderFile::FromFirstLook(std::move(start));
}

void WholeTable::LoadFromCSV(std::u16string_view FileName, std::int32_t MaxRows,
                             std::int32_t IgnoreRows) {
  std::unique_ptr<LenderFile> file = LoadWholeFile(ToUtf8(FileName), MaxRows, IgnoreRows);
  if (!file) return;
  if (holdsFile_) HoldFileCells();
  table_.Take(*file);
  file_ = std::move(file);
  holdsFile_ = true;
}

void WholeTable::HoldFileCells() {
  // Every field of the loaded file stands inside RowCount x ColCount, and a row's fields stand in
  // its first columns, so a row is read up to its first column without a field.
  std::string scratch;
  for (std::int32_t row = 0; row < table_.RowCount(); ++row) {
    for (std::int32_t col = 0; col < table_.ColCount(); ++col) {
      const std::optional<std::string_view> text = table_.FileCellUtf8(col, row, scratch);
      if (!text) break;
      std::vector<std::string>& cells = held_[row];
      if (cells.size() <= static_cast<std::size_t>(col)) cells.resize(col + 1);
      cells[col] = *text;
    }
  }
}

const std::string* WholeTable::HeldCell(std::int32_t col, std::int32_t row) const {
  auto cells = held_.find(row);
  if (cells == held_.end() || static_cast<std::size_t>(col) >= cells->second.size()) {
    return nullptr;
  }
  return &cells->second[col];
}

std::int32_t WholeTable::ColumnByHeader(std::u16string_view AValue) const {
  const std::string wanted = ToUtf8(AValue);
  std::string scratch;
  for (std::int32_t col = 0; col < ColCount(); ++col) {
    if (CellUtf8(col, 0, scratch) == wanted) return col;
  }
  return -1;
}

void WholeTable::RemoveCols(std::int32_t ColIndex, std::int32_t CCount) {
  if (ColIndex < 0) throw EListError(ColIndex);
  const std::int32_t count =
      static_cast<std::int32_t>(std::min<std::int64_t>(CCount, ColCount() - ColIndex));
  if (count >= 1) {
    for (auto& [row, cells] : held_) {
      if (row >= RowCount() || cells.size() <= static_cast<std::size_t>(ColIndex)) continue;
      auto last = std::min(cells.size(), static_cast<std::size_t>(ColIndex) + count);
      cells.erase(cells.begin() + ColIndex, cells.begin() + last);
    }
  }
  table_.RemoveCols(ColIndex, CCount);
}

std::u16string WholeTable::Cells(std::int32_t col, std::int32_t row) const {
  std::string scratch;
  // The file's own cells as the table gives them, Windows-1252 text included.
  if (col >= 0 && table_.FileCellUtf8(col, row, scratch)) return table_.Cells(col, row);
  return FromUtf8(CellUtf8(col, row, scratch));
}

std::string_view WholeTable::CellUtf8(std::int32_t col, std::int32_t row,
                                      std::string& scratch) const {
  if (col < 0) {
    auto cells = held_.find(row);
    if (cells != held_.end() && std::any_of(cells->second.begin(), cells->second.end(),
                                            [](auto& t) { return !t.empty(); })) {
      throw EListError(col);
    }
    return table_.CellUtf8(col, row, scratch);
  }
  if (const std::optional<std::string_view> text = table_.FileCellUtf8(col, row, scratch)) {
    return *text;
  }
  if (const std::string* cell = HeldCell(col, row)) return *cell;
  return {};
}

void WholeTable::Clear() {
  table_.Clear();
  file_.reset();
  holdsFile_ = false;
  for (auto cells = held_.begin(); cells != held_.end();) {
    if (cells->first < RowCount()) {
      auto& texts = cells->second;
      std::fill_n(texts.begin(), std::min<std::size_t>(texts.size(), ColCount()), std::string());
      bool empty = std::all_of(texts.begin(), texts.end(), [](auto& t) { return t.empty(); });
      if (empty) {
        cells = held_.erase(cells);
        continue;
      }
    }
    ++cells;
  }
}

}  // namespace ostrivel::lookup
