#pragma once

#include <cstdint>
#include <vector>

namespace ostrivel::lookup {

// The rows of the lender table by the hash of their first cell, so that a parcel number finds its
// rows without a scan of the whole table. Rows of another text with the same hash are found too:
// the caller compares the texts.
class ParcelIndex {
 public:
  // From the hash of every row's first cell (0 for an empty cell), which must outlive the index.
  explicit ParcelIndex(const std::vector<std::uint64_t>& hashes);

  // Calls visit(row) for every row whose first cell has the hash, in ascending row order.
  template <typename Visit>
  void ForEachRow(std::uint64_t hash, Visit visit) const {
    if (buckets_.empty()) return;
    for (std::int32_t row = buckets_[hash & mask_]; row != kNone; row = next_[row]) {
      if (hashes_[row] == hash) visit(row);
    }
  }

 private:
  static constexpr std::int32_t kNone = -1;

  const std::vector<std::uint64_t>& hashes_;
  std::uint64_t mask_ = 0;
  std::vector<std::int32_t> buckets_;  // the first row of each bucket's chain
  std::vector<std::int32_t> next_;     // the next row of the same bucket, by row
};

}  // namespace ostrivel::lookup
