// Scanning a lender file once for the rows a search wants, in two parts side by side when it is
// large, and holding nothing of the other rows.

#include "lookup/lender_file/lender_file.h"
#include "lookup/lender_file/lender_scan.h"

namespace ostrivel::lookup {

void LenderFile::ScanOnce(RowWish& wish, std::int64_t keyField) {
  if (allRows_) return TakeHeldRows(wish, keyField);
  LenderScan(*source_, dialect_).Feed(wish, keyField);
}

void LenderFile::CheckText() {
  // The first look that read all rows checked all of the text.
  if (allRows_) return;
  // A scan for no row reads all of the text and meets its faults on the way.
  class NoRow final : public RowWish {
    void Prefetch(std::uint64_t) const override {}
    bool Wants(std::uint64_t) const override { return false; }
    void Take(int, std::string_view, bool, std::uint64_t) override {}
    void Forget(int) override {}
  } noRow;
  ScanOnce(noRow, 0);
}

void LenderFile::TakeHeldRows(RowWish& wish, std::int64_t keyField) const {
  // A few rows at most, the first of them at hand: each is split field by field.
  for (std::int32_t row = 0; row < RowCount(); ++row) {
    const std::string_view text = RowText(row);
    std::uint64_t hash = 0;
    SplitRow(text, dialect_, keyField, hash);
    if (hash == 0) continue;
    if (wish.Wants(hash)) {
      wish.Take(0, text, false, hash);
    } else {
      wish.Passed(0, text, false);
    }
  }
}

}  // namespace ostrivel::lookup
