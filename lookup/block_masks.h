#pragma once

#include <cstdint>

namespace ostrivel::lookup {

// Where the characters that structure a lender file stand in 64 bytes, a bit a byte.
struct BlockMasks {
  std::uint64_t quotes = 0;
  std::uint64_t delimiters = 0;
  std::uint64_t crs = 0;
  std::uint64_t lfs = 0;
};

// The masks of the 64 bytes at `block`, 16 bytes at a time (any x86-64 processor).
BlockMasks BlockMasksSse2(const char* block, char delimiter);

// The same, 32 bytes at a time; only on processors with AVX2.
BlockMasks BlockMasksAvx2(const char* block, char delimiter);

}  // namespace ostrivel::lookup
