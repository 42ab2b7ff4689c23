// A filter of fingerprint hashes: tells with one look at memory that a fingerprint is none of
// those put in, and now and then says maybe for one that is not.

#pragma once

#include <bit>
#include <cstdint>

#include "lookup/platform/large_vector.h"

namespace ostrivel::lookup {

// One 64-bit word a hash, in which it sets two bits: about 8 bits a hash put in, for three or four
// false maybes in a hundred. Small, as the scan looks a filter of the list's fingerprints up for
// nearly every row: a false maybe costs a key kept and looked at once more after the scan.
class PrintFilter {
 public:
  // Empties the filter and makes room for this many hashes.
  void Reset(std::size_t hashes) {
    const std::size_t words = std::bit_ceil(std::max<std::size_t>(hashes / 8, 1));
    words_.assign(words, 0);
    mask_ = words - 1;
  }

  // The hashes are CellHash values, whose bit 0 is always set and is left out.
  void Add(std::uint64_t hash) { words_[(hash >> 16) & mask_] |= Bits(hash); }

  // Asks for the word MayHold looks at to be brought into the cache.
  void Prefetch(std::uint64_t hash) const { __builtin_prefetch(&words_[(hash >> 16) & mask_]); }

  bool MayHold(std::uint64_t hash) const {
    const std::uint64_t bits = Bits(hash);
    return (words_[(hash >> 16) & mask_] & bits) == bits;
  }

 private:
  static std::uint64_t Bits(std::uint64_t hash) {
    return std::uint64_t{1} << ((hash >> 1) & 63) | std::uint64_t{1} << ((hash >> 7) & 63);
  }

  LargeVector<std::uint64_t> words_ = LargeVector<std::uint64_t>(1, 0);
  std::uint64_t mask_ = 0;
};

}  // namespace ostrivel::lookup
