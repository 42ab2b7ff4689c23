#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "lookup/lender_table.h"

namespace ostrivel::lookup {

// The rows of the lender table by the text of their first cell, so that a parcel number finds its
// rows without a scan of the whole table. Built once the table has its final columns; the table
// must not change while the index is in use.
class ParcelIndex {
 public:
  explicit ParcelIndex(const LenderTable& table);

  // Calls visit(row) for every row whose first cell is exactly the text (UTF-8), in ascending
  // row order, the header row included.
  template <typename Visit>
  void ForEachRow(std::string_view text, Visit visit) const {
    if (buckets_.empty()) return;
    const std::uint64_t hash = Hash(text);
    std::string scratch;
    for (std::int32_t row = buckets_[hash & mask_]; row != kNone; row = next_[row]) {
      if (hashes_[row] == static_cast<std::uint32_t>(hash >> 32) &&
          table_.CellUtf8(0, row, scratch) == text) {
        visit(row);
      }
    }
  }

 private:
  static constexpr std::int32_t kNone = -1;
  static std::uint64_t Hash(std::string_view text);

  const LenderTable& table_;
  std::uint64_t mask_ = 0;
  std::vector<std::int32_t> buckets_;  // the first row of each bucket's chain
  std::vector<std::int32_t> next_;     // the next row of the same bucket, by row
  std::vector<std::uint32_t> hashes_;  // the high half of each row's hash, to skip other texts
};

}  // namespace ostrivel::lookup
