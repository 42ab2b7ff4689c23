// Where the characters that structure a lender file stand in 64 bytes, found by the widest
// vector instructions the processor has.

#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace ostrivel::lookup {

// Where the characters that structure a lender file stand in 64 bytes, a bit a byte.
struct BlockMasks {
  std::uint64_t quotes = 0;
  std::uint64_t delimiters = 0;
  std::uint64_t crs = 0;
  std::uint64_t lfs = 0;
};

// Bit i set when an odd number of bits 0..i are set: with the quotes' bits, the bytes after an
// opening quote up to its closing one.
inline std::uint64_t PrefixParity(std::uint64_t bits) {
  bits ^= bits << 1;
  bits ^= bits << 2;
  bits ^= bits << 4;
  bits ^= bits << 8;
  bits ^= bits << 16;
  bits ^= bits << 32;
  return bits;
}

struct RowScannerState;

// The row scanner's loop over a piece of text (RowScanner::Feed), with one way of finding masks.
using RowFeed = std::size_t (*)(RowScannerState& state, const char* data, std::size_t size,
                                std::uint64_t offset, bool atEnd, bool takeAll);

// One way of finding the masks of the 64 bytes at `block`, and the row scanner's loop compiled
// with it, so that the loop inlines it rather than calling it for every block.
struct BlockMasksWay {
  const char* name;
  BlockMasks (*masks)(const char* block, char delimiter);
  RowFeed feed;
};

// A byte at a time, in portable code: any processor.
BlockMasks BlockMasksPlain(const char* block, char delimiter);
extern const BlockMasksWay kBlockMasksPlain;

// The ways this build offers on this processor, the plain one first and the fastest last.
std::vector<BlockMasksWay> BlockMasksWays();

// The way the lender file scan takes: the fastest, or the plain one when the environment variable
// OSTRIVEL_SCAN is "plain" at start, so that the portable path can be tested on any machine.
const BlockMasksWay& ScanBlockMasks();

}  // namespace ostrivel::lookup
