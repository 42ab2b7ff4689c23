// The portable way of finding the characters that structure a lender file, and the choice of
// the way the scan takes.

#include "lookup/lender_file/block_masks.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string_view>
#include <utility>

#include "lookup/lender_file/cell_hash.h"
#include "lookup/lender_file/row_scanner.h"

namespace ostrivel::lookup {

// Reads exactly 64 bytes, so the caller must have that many readable at the block, even near the
// end of its text.
BlockMasks BlockMasksPlain(const char* block, char delimiter) {
  BlockMasks masks;
  for (int i = 0; i < 64; ++i) {
    // The one must be 64 bits wide, since shifting an int by 32 or more is undefined.
    const std::uint64_t bit = std::uint64_t{1} << i;
    if (block[i] == '"') masks.quotes |= bit;
    if (block[i] == delimiter) masks.delimiters |= bit;
    if (block[i] == '\r') masks.crs |= bit;
    if (block[i] == '\n') masks.lfs |= bit;
  }
  return masks;
}

namespace plain {

#define WAY_TARGET

// The name the vector ways use for their mask function too, so that the same included loop can be
// compiled in each namespace.
inline BlockMasks Masks(const char* block, char delimiter) {
  return BlockMasksPlain(block, delimiter);
}

#include "lookup/lender_file/row_feed.inc"

#undef WAY_TARGET

}  // namespace plain

const BlockMasksWay kBlockMasksPlain = {"plain", BlockMasksPlain, plain::FeedRows};

const BlockMasksWay& ScanBlockMasks() {
  // Chosen on the first call and kept, so a later change of the environment has no effect. Any
  // value other than "plain" gives the last way.
  static const BlockMasksWay way = [] {
    const std::vector<BlockMasksWay> ways = BlockMasksWays();
    const char* const forced = std::getenv("OSTRIVEL_SCAN");
    return forced && std::string_view(forced) == "plain" ? ways.front() : ways.back();
  }();
  return way;
}

}  // namespace ostrivel::lookup
