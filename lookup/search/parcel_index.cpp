#include "lookup/search/parcel_index.h"

#include <bit>

namespace ostrivel::lookup {

ParcelIndex::ParcelIndex(const LargeVector<std::uint64_t>& hashes) {
  const auto rows = static_cast<std::int32_t>(hashes.size());
  if (rows == 0) return;
  // At most two thirds full, so that a probe seldom goes past its first slot.
  slots_.resize(std::bit_ceil(static_cast<std::uint64_t>(rows) * 3 / 2 + 1));
  mask_ = slots_.size() - 1;
  next_.assign(rows, kNone);
  // Rows go in from the last, so every chain lists its rows in ascending order. The slot of a row
  // a little further on is fetched ahead, as nearly every slot is a miss in the cache.
  constexpr std::int32_t kAhead = 16;
  for (std::int32_t row = rows - 1; row >= 0; --row) {
    if (row >= kAhead) __builtin_prefetch(&slots_[hashes[row - kAhead] & mask_], 1);
    const std::uint64_t hash = hashes[row];
    if (hash == 0) continue;  // a parcel number is never empty
    const std::uint32_t tag = TagOf(hash);
    std::uint64_t at = hash & mask_;
    while (slots_[at].firstRow != kNone && (slots_[at].tag & ~kMoreRows) != tag) {
      at = (at + 1) & mask_;
    }
    next_[row] = slots_[at].firstRow;
    slots_[at] = {next_[row] == kNone ? tag : tag | kMoreRows, row};
  }
}

}  // namespace ostrivel::lookup
