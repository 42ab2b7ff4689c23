// The hash by which the search tells a parcel number from a cell that cannot be one.

#pragma once

#include <cstdint>
#include <cstring>
#include <string_view>

namespace ostrivel::lookup {

namespace cell_hash {

// The two halves of the 128-bit product of a and b, folded into one: every bit of either
// reaches many bits of the result.
inline std::uint64_t Fold(std::uint64_t a, std::uint64_t b) {
  const unsigned __int128 product = static_cast<unsigned __int128>(a) * b;
  return static_cast<std::uint64_t>(product) ^ static_cast<std::uint64_t>(product >> 64);
}

inline std::uint64_t Word(const char* at) {
  std::uint64_t word;
  std::memcpy(&word, at, 8);
  return word;
}

inline std::uint64_t HalfWord(const char* at) {
  std::uint32_t word;
  std::memcpy(&word, at, 4);
  return word;
}

}  // namespace cell_hash

// A hash of a cell's UTF-8 text, the same wherever it is taken. It is never 0, which stands for
// an empty cell: a parcel number is never empty, so such cells never need looking at. A cell of up
// to 16 bytes, as parcel numbers are, is hashed from two words read at once; a longer one 16 bytes
// at a step. Every row's first cell is hashed, so this is part of the scan's own speed.
inline std::uint64_t CellHash(std::string_view text) {
  using cell_hash::Fold;
  constexpr std::uint64_t kOdd1 = 0x9E3779B97F4A7C15ULL;
  constexpr std::uint64_t kOdd2 = 0xD6E8FEB86659FD93ULL;
  if (text.empty()) return 0;
  const char* at = text.data();
  std::size_t left = text.size();
  std::uint64_t hash = text.size() * kOdd1;
  for (; left > 16; at += 16, left -= 16) {
    hash = Fold(hash ^ cell_hash::Word(at) ^ kOdd1, cell_hash::Word(at + 8) ^ kOdd2);
  }
  // The last 1 to 16 bytes, as two words that may overlap.
  std::uint64_t first, second;
  if (left >= 8) {
    first = cell_hash::Word(at);
    second = cell_hash::Word(at + left - 8);
  } else if (left >= 4) {
    first = cell_hash::HalfWord(at);
    second = cell_hash::HalfWord(at + left - 4);
  } else {
    first = static_cast<unsigned char>(at[0]) | static_cast<unsigned char>(at[left / 2]) << 8 |
            static_cast<std::uint64_t>(static_cast<unsigned char>(at[left - 1])) << 16;
    second = 0;
  }
  hash = Fold(hash ^ first ^ kOdd1, second ^ kOdd2);
  return Fold(hash, kOdd1) | 1;
}

}  // namespace ostrivel::lookup
