#include "lookup/parcel_index.h"

#include <bit>

namespace ostrivel::lookup {

ParcelIndex::ParcelIndex(const std::vector<std::uint64_t>& hashes) : hashes_(hashes) {
  const auto rows = static_cast<std::int32_t>(hashes.size());
  if (rows == 0) return;
  buckets_.assign(std::bit_ceil(static_cast<std::uint64_t>(rows)), kNone);
  mask_ = buckets_.size() - 1;
  next_.assign(rows, kNone);
  // Rows go in from the last, so every chain lists its rows in ascending order.
  for (std::int32_t row = rows - 1; row >= 0; --row) {
    if (hashes[row] == 0) continue;  // a parcel number is never empty
    std::int32_t& head = buckets_[hashes[row] & mask_];
    next_[row] = head;
    head = row;
  }
}

}  // namespace ostrivel::lookup
