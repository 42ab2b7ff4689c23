// The hash by which the search tells a parcel number from a cell that cannot be one.

#pragma once

#include <cstdint>
#include <functional>
#include <string_view>

namespace ostrivel::lookup {

// A hash of a cell's UTF-8 text, the same wherever it is taken. It is never 0, which stands for
// an empty cell: a parcel number is never empty, so such cells never need looking at.
inline std::uint64_t CellHash(std::string_view text) {
  if (text.empty()) return 0;
  std::uint64_t hash = std::hash<std::string_view>{}(text);
  // Spread the bits, so that both a bucket (low bits) and a check (high bits) vary.
  hash ^= hash >> 33;
  hash *= 0xff51afd7ed558ccdULL;
  hash ^= hash >> 33;
  return hash | 1;
}

}  // namespace ostrivel::lookup
