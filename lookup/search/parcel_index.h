#pragma once

#include <cstdint>
#include <vector>

#include "lookup/platform/large_vector.h"

namespace ostrivel::lookup {

// The rows of the lender table by the hash of their first cell, so that a parcel number finds its
// rows without a scan of the whole table. Rows of another text with a like hash may be found too:
// the caller compares the texts.
class ParcelIndex {
 public:
  // From the hash of every row's first cell, by row (0 for an empty cell).
  explicit ParcelIndex(const LargeVector<std::uint64_t>& hashes);

  // Calls visit(row) for every row whose first cell may have the hash, in ascending row order.
  template <typename Visit>
  void ForEachRow(std::uint64_t hash, Visit visit) const {
    if (slots_.empty()) return;
    const std::uint32_t tag = TagOf(hash);
    for (std::uint64_t at = hash & mask_;; at = (at + 1) & mask_) {
      const Slot& slot = slots_[at];
      if (slot.firstRow == kNone) return;
      if ((slot.tag & ~kMoreRows) == tag) {
        if (!(slot.tag & kMoreRows)) return visit(slot.firstRow);
        for (std::int32_t row = slot.firstRow; row != kNone; row = next_[row]) visit(row);
        return;
      }
    }
  }

  // Asks for the slot of the hash to be brought into the cache.
  void Prefetch(std::uint64_t hash) const {
    if (!slots_.empty()) __builtin_prefetch(&slots_[hash & mask_]);
  }

 private:
  static constexpr std::int32_t kNone = -1;
  // The lowest bit of a slot's tag tells that its chain has more than one row, so that the usual
  // lone row is found without a look at the chains.
  static constexpr std::uint32_t kMoreRows = 1;
  static std::uint32_t TagOf(std::uint64_t hash) {
    return static_cast<std::uint32_t>(hash >> 32) & ~kMoreRows;
  }

  // One slot of an open-addressed table: a bucket and a tag from the hash, and the first row of
  // the chain of rows that share both.
  struct Slot {
    std::uint32_t tag = 0;
    std::int32_t firstRow = kNone;
  };

  std::uint64_t mask_ = 0;
  LargeVector<Slot> slots_;
  LargeVector<std::int32_t> next_;  // the next row of the same chain, by row
};

}  // namespace ostrivel::lookup
