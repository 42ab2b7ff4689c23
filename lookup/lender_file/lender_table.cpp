// The lender table: the cells of the last lender file loaded, read from the file when asked for,
// and what earlier loads left beside them.

#include "lookup/lender_file/lender_table.h"

#include <algorithm>
#include <map>
#include <utility>
#include <vector>

#include "lookup/errors/errors.h"
#include "lookup/lender_file/csv_fields.h"
#include "lookup/lender_file/lender_file.h"
#include "lookup/text/ansi_text.h"
#include "lookup/text/utf_text.h"

namespace ostrivel::lookup {
// The table holds the last loaded file as it is and reads a cell from it when asked: the file's
// fields cover the positions they reach, with the columns removed since the load skipped. Any
// other cell that holds text, such as what an earlier load left to the right of a narrower file,
// is kept apart in `held`. After Clear, or in a table loaded only once, `held` is empty.
struct LenderTable::State {
  std::int32_t rowCount = 10;
  std::int32_t colCount = 5;
  std::unique_ptr<LenderFile> file;
  std::vector<std::pair<std::int32_t, std::int32_t>> removals;  // {ColIndex, CCount}, in order
  std::map<std::int32_t, std::vector<std::string>> held;        // UTF-8 texts by row, then column

  // The UTF-8 text of a field of the loaded file.
  std::string_view FieldUtf8(const RawField& field, std::string& scratch) const {
    return lookup::FieldUtf8(field, file->IsAnsi(), scratch);
  }

  // The field of the loaded file's rows that stands at the column now.
  std::int64_t FieldAt(std::int32_t col) const {
    std::int64_t field = col;
    for (auto removal = removals.rbegin(); removal != removals.rend(); ++removal) {
      if (field >= removal->first) field += removal->second;
    }
    return field;
  }

  // The column at which a field of the loaded file's rows stands now, or -1 when it was removed.
  std::int64_t ColumnOf(std::int64_t field) const {
    for (auto [first, count] : removals) {
      if (field >= first + count) {
        field -= count;
      } else if (field >= first) {
        return -1;
      }
    }
    return field;
  }

  // Where the last look for a field of the loaded file stopped in its row. Reading a row's cells
  // from left to right, as a header lookup does, then splits the row once rather than once a
  // cell: a record that swallowed the rest of the file would cost the square of its length.
  struct Cursor {
    std::int32_t row = -1;
    std::string_view text;
    FieldSplitter splitter{{}, '\0', false};
    std::int64_t field = -1;  // the index of `found`
    RawField found;
  };
  mutable Cursor cursor;

  // The field of the loaded file at the column and row, if the file covers that position.
  bool FileField(std::int32_t col, std::int32_t row, RawField& found) const {
    if (!file || row >= file->RowCount()) return false;
    const std::int64_t wanted = FieldAt(col);
    const std::string_view text = file->RowText(row);
    if (row != cursor.row || text.data() != cursor.text.data() ||
        text.size() != cursor.text.size() || wanted < cursor.field) {
      cursor = {row, text, FieldSplitter(text, file->Delimiter(), !file->IsAnsi()), -1, {}};
    }
    while (cursor.field < wanted) {
      if (!cursor.splitter.Next(cursor.found)) return false;
      ++cursor.field;
    }
    found = cursor.found;
    return true;
  }

  const std::string* HeldCell(std::int32_t col, std::int32_t row) const {
    auto cells = held.find(row);
    if (cells == held.end() || static_cast<std::size_t>(col) >= cells->second.size()) {
      return nullptr;
    }
    return &cells->second[col];
  }

  // Every field of the loaded file that still stands in the table, as UTF-8.
  template <typename Visit>
  void ForEachFileCell(Visit visit) const {
    for (std::int32_t row = 0; row < file->RowCount(); ++row) {
      FieldSplitter splitter(file->RowText(row), file->Delimiter(), !file->IsAnsi());
      RawField field;
      for (std::int64_t index = 0; splitter.Next(field); ++index) {
        std::int64_t col = ColumnOf(index);
        if (col < 0) continue;
        std::string text = FieldText(field);
        visit(static_cast<std::int32_t>(col), row, file->IsAnsi() ? ToUtf8(FromAnsi(text)) : text);
      }
    }
  }

  bool RowHoldsText(std::int32_t row) const {
    bool holds = false;
    if (file && row < file->RowCount()) {
      FieldSplitter splitter(file->RowText(row), file->Delimiter(), !file->IsAnsi());
      RawField field;
      while (!holds && splitter.Next(field)) holds = !field.text.empty();
    }
    auto cells = held.find(row);
    if (cells != held.end()) {
      for (const std::string& cell : cells->second) holds = holds || !cell.empty();
    }
    return holds;
  }

  // Moves the loaded file's cells into `held`, so that another file can be loaded over them.
  void HoldFileCells() {
    ForEachFileCell([this](std::int32_t col, std::int32_t row, std::string text) {
      std::vector<std::string>& cells = held[row];
      if (cells.size() <= static_cast<std::size_t>(col)) cells.resize(col + 1);
      cells[col] = std::move(text);
    });
    file.reset();
    removals.clear();
  }
};

LenderTable::LenderTable() : state_(std::make_unique<State>()) {}

LenderTable::~LenderTable() = default;

void LenderTable::LoadFromCSV(std::u16string_view FileName, std::int32_t MaxRows,
                              std::int32_t IgnoreRows) {
  Take(LenderFile::Load(ToUtf8(FileName), MaxRows, IgnoreRows));
}

std::unique_ptr<LenderFile> LenderTable::ReadFirstRow(std::u16string_view FileName) {
  return LenderFile::LoadFirstRow(ToUtf8(FileName));
}

std::int64_t LenderTable::FileFieldAt(std::int32_t col) const {
  if (!state_->file || !state_->held.empty() || col < 0 || col >= state_->colCount) return -1;
  return state_->FieldAt(col);
}

void LenderTable::Take(std::unique_ptr<LenderFile> file) {
  if (!file) return;
  if (state_->file) state_->HoldFileCells();
  state_->cursor = {};
  state_->file = std::move(file);
  state_->rowCount = state_->file->RowCount();
  state_->colCount = std::max(state_->colCount, state_->file->WidestRow());
}

std::int32_t LenderTable::ColumnByHeader(std::u16string_view AValue) const {
  const std::string wanted = ToUtf8(AValue);
  std::string scratch;
  for (std::int32_t col = 0; col < state_->colCount; ++col) {
    if (CellUtf8(col, 0, scratch) == wanted) return col;
  }
  return -1;
}

void LenderTable::RemoveCols(std::int32_t ColIndex, std::int32_t CCount) {
  if (ColIndex < 0) throw EListError(ColIndex);
  if (static_cast<std::int64_t>(ColIndex) + CCount > state_->colCount) {
    CCount = state_->colCount - ColIndex;
  }
  if (CCount < 1) return;

  if (state_->file) state_->removals.emplace_back(ColIndex, CCount);
  for (auto& [row, cells] : state_->held) {
    if (row >= state_->rowCount || cells.size() <= static_cast<std::size_t>(ColIndex)) continue;
    auto last = std::min(cells.size(), static_cast<std::size_t>(ColIndex) + CCount);
    cells.erase(cells.begin() + ColIndex, cells.begin() + last);
  }
  state_->colCount = std::max(state_->colCount - CCount, 1);
}

std::int32_t LenderTable::RowCount() const { return state_->rowCount; }

std::int32_t LenderTable::ColCount() const { return state_->colCount; }

std::u16string LenderTable::Cells(std::int32_t col, std::int32_t row) const {
  if (state_->file && col >= 0 && state_->file->IsAnsi()) {
    RawField field;
    if (state_->FileField(col, row, field)) {
      return FromAnsi(IsStoredAsIs(field) ? field.text : FieldText(field));
    }
  }
  std::string scratch;
  return FromUtf8(CellUtf8(col, row, scratch));
}

std::string_view LenderTable::CellUtf8(std::int32_t col, std::int32_t row,
                                       std::string& scratch) const {
  if (col < 0) {
    if (state_->RowHoldsText(row)) throw EListError(col);
    return {};
  }
  RawField field;
  if (state_->FileField(col, row, field)) return state_->FieldUtf8(field, scratch);
  if (const std::string* cell = state_->HeldCell(col, row)) return *cell;
  return {};
}

void LenderTable::Clear() {
  // Every field of the loaded file lies inside RowCount x ColCount, so none survives.
  state_->file.reset();
  state_->cursor = {};
  state_->removals.clear();
  for (auto cells = state_->held.begin(); cells != state_->held.end();) {
    if (cells->first < state_->rowCount) {
      auto& texts = cells->second;
      std::fill_n(texts.begin(), std::min<std::size_t>(texts.size(), state_->colCount),
                  std::string());
      bool empty = std::all_of(texts.begin(), texts.end(), [](auto& t) { return t.empty(); });
      if (empty) {
        cells = state_->held.erase(cells);
        continue;
      }
    }
    ++cells;
  }
}

}  // namespace ostrivel::lookup
