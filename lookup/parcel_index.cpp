#include "lookup/parcel_index.h"

#include <bit>

namespace ostrivel::lookup {

ParcelIndex::ParcelIndex(const std::vector<std::uint64_t>& hashes) {
  const auto rows = static_cast<std::int32_t>(hashes.size());
  if (rows == 0) return;
  // At most two thirds full, so that a probe seldom goes past its first slot.
  slots_.resize(std::bit_ceil(static_cast<std::uint64_t>(rows) * 3 / 2 + 1));
  mask_ = slots_.size() - 1;
  next_.assign(rows, kNone);
  // Rows go in from the last, so every chain lists its rows in ascending order.
  for (std::int32_t row = rows - 1; row >= 0; --row) {
    const std::uint64_t hash = hashes[row];
    if (hash == 0) continue;  // a parcel number is never empty
    const auto tag = static_cast<std::uint32_t>(hash >> 32);
    std::uint64_t at = hash & mask_;
    while (slots_[at].firstRow != kNone && slots_[at].tag != tag) at = (at + 1) & mask_;
    next_[row] = slots_[at].firstRow;
    slots_[at] = {tag, row};
  }
}

}  // namespace ostrivel::lookup
