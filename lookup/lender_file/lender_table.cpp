// The lender table: the cells of the lender file taken, read from the file when asked for.

#include "lookup/lender_file/lender_table.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "lookup/errors/errors.h"
#include "lookup/lender_file/csv_fields.h"
#include "lookup/lender_file/lender_file.h"
#include "lookup/text/ansi_text.h"
#include "lookup/text/utf_text.h"

namespace ostrivel::lookup {
struct LenderTable::State {
  std::int32_t rowCount = 10;
  std::int32_t colCount = 5;
  const LenderFile* file = nullptr;                             // owned by whoever gave it
  std::vector<std::pair<std::int32_t, std::int32_t>> removals;  // {ColIndex, CCount}, in order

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

  bool RowHoldsText(std::int32_t row) const {
    bool holds = false;
    if (file && row < file->RowCount()) {
      FieldSplitter splitter(file->RowText(row), file->Delimiter(), !file->IsAnsi());
      RawField field;
      while (!holds && splitter.Next(field)) holds = !field.text.empty();
    }
    return holds;
  }
};

LenderTable::LenderTable() : state_(std::make_unique<State>()) {}

LenderTable::~LenderTable() = default;

std::unique_ptr<LenderFile> LenderTable::ReadFirstRow(std::u16string_view FileName) {
  return LenderFile::LoadFirstRow(ToUtf8(FileName));
}

std::int64_t LenderTable::FileFieldAt(std::int32_t col) const {
  if (!state_->file || col < 0 || col >= state_->colCount) return -1;
  return state_->FieldAt(col);
}

void LenderTable::Take(const LenderFile& file) {
  state_->cursor = {};
  state_->removals.clear();
  state_->file = &file;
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
  return FileCellUtf8(col, row, scratch).value_or(std::string_view());
}

std::optional<std::string_view> LenderTable::FileCellUtf8(std::int32_t col, std::int32_t row,
                                                          std::string& scratch) const {
  RawField field;
  if (!state_->FileField(col, row, field)) return std::nullopt;
  return state_->FieldUtf8(field, scratch);
}

void LenderTable::Clear() {
  // Every field of the file lies inside RowCount x ColCount, so none survives.
  state_->file = nullptr;
  state_->cursor = {};
  state_->removals.clear();
}

}  // namespace ostrivel::lookup
