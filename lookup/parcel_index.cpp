#include "lookup/parcel_index.h"

#include <bit>
#include <functional>

namespace ostrivel::lookup {

std::uint64_t ParcelIndex::Hash(std::string_view text) {
  // Spread the bits, so that both the bucket (low half) and the check (high half) vary.
  std::uint64_t hash = std::hash<std::string_view>{}(text);
  hash ^= hash >> 33;
  hash *= 0xff51afd7ed558ccdULL;
  hash ^= hash >> 33;
  return hash;
}

ParcelIndex::ParcelIndex(const LenderTable& table) : table_(table) {
  const std::int32_t rows = table.RowCount();
  if (rows <= 0) return;
  buckets_.assign(std::bit_ceil(static_cast<std::uint64_t>(rows)), kNone);
  mask_ = buckets_.size() - 1;
  next_.assign(rows, kNone);
  hashes_.assign(rows, 0);

  // Rows go in from the last, so every chain lists its rows in ascending order.
  std::string scratch;
  for (std::int32_t row = rows - 1; row >= 0; --row) {
    std::string_view text = table.CellUtf8(0, row, scratch);
    if (text.empty()) continue;  // a parcel number is never empty
    std::uint64_t hash = Hash(text);
    hashes_[row] = static_cast<std::uint32_t>(hash >> 32);
    std::int32_t& head = buckets_[hash & mask_];
    next_[row] = head;
    head = row;
  }
}

}  // namespace ostrivel::lookup
