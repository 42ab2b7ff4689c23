// The masks found with the vector instructions of x86-64 processors, each way with the row
// scanner's loop compiled for it.

#include <immintrin.h>

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>
#include <string_view>
#include <utility>

#include "lookup/lender_file/block_masks.h"
#include "lookup/lender_file/cell_hash.h"
#include "lookup/lender_file/row_scanner.h"

namespace ostrivel::lookup {
namespace {

// 16 bytes at a time: any x86-64 processor.
namespace sse2 {

#define WAY_TARGET

// The comparison turns each matching byte into all ones and movemask gathers the top bits, so a
// match in byte 3 sets bit 3. The result is returned as 64 bits because the caller shifts it by up
// to 48.
WAY_TARGET inline std::uint64_t BitsOf(__m128i bytes, char wanted) {
  return static_cast<std::uint32_t>(
      _mm_movemask_epi8(_mm_cmpeq_epi8(bytes, _mm_set1_epi8(wanted))));
}

WAY_TARGET inline BlockMasks Masks(const char* block, char delimiter) {
  BlockMasks masks;
  for (int part = 0; part < 4; ++part) {
    // The unaligned load lets the block start at any address.
    const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(block + 16 * part));
    // Moves the 16 bits of a part to their place in the block: byte 5 of part 2 is byte 37, and
    // becomes bit 37.
    const int shift = 16 * part;
    masks.quotes |= BitsOf(bytes, '"') << shift;
    masks.delimiters |= BitsOf(bytes, delimiter) << shift;
    masks.crs |= BitsOf(bytes, '\r') << shift;
    masks.lfs |= BitsOf(bytes, '\n') << shift;
  }
  return masks;
}

#include "lookup/lender_file/row_feed.inc"

#undef WAY_TARGET

}  // namespace sse2

// 32 bytes at a time: processors with AVX2.
namespace avx2 {

// Lets the compiler use AVX2 in the marked functions alone, while the rest of the file stays
// runnable on any x86-64 processor. These functions may therefore be called only after the
// processor check in BlockMasksWays.
#define WAY_TARGET __attribute__((target("avx2")))

WAY_TARGET inline std::uint64_t BitsOf(__m256i bytes, char wanted) {
  // The cast to unsigned matters here: a match in byte 31 makes the int negative, and widening it
  // directly would set bits 32 to 63 as well.
  return static_cast<std::uint32_t>(
      _mm256_movemask_epi8(_mm256_cmpeq_epi8(bytes, _mm256_set1_epi8(wanted))));
}

WAY_TARGET inline BlockMasks Masks(const char* block, char delimiter) {
  BlockMasks masks;
  for (int part = 0; part < 2; ++part) {
    const __m256i bytes = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(block + 32 * part));
    const int shift = 32 * part;
    masks.quotes |= BitsOf(bytes, '"') << shift;
    masks.delimiters |= BitsOf(bytes, delimiter) << shift;
    masks.crs |= BitsOf(bytes, '\r') << shift;
    masks.lfs |= BitsOf(bytes, '\n') << shift;
  }
  return masks;
}

#include "lookup/lender_file/row_feed.inc"

#undef WAY_TARGET

}  // namespace avx2

// All 64 bytes at once: processors with AVX-512BW.
namespace avx512 {

#define WAY_TARGET __attribute__((target("avx512bw")))

WAY_TARGET inline BlockMasks Masks(const char* block, char delimiter) {
  const __m512i bytes = _mm512_loadu_si512(block);
  // The comparisons yield 64-bit masks directly, with no shifting. They fill BlockMasks by
  // position, so their order must follow its fields: quotes, delimiters, CRs, LFs.
  return {_mm512_cmpeq_epi8_mask(bytes, _mm512_set1_epi8('"')),
          _mm512_cmpeq_epi8_mask(bytes, _mm512_set1_epi8(delimiter)),
          _mm512_cmpeq_epi8_mask(bytes, _mm512_set1_epi8('\r')),
          _mm512_cmpeq_epi8_mask(bytes, _mm512_set1_epi8('\n'))};
}

#include "lookup/lender_file/row_feed.inc"

#undef WAY_TARGET

}  // namespace avx512

}  // namespace

std::vector<BlockMasksWay> BlockMasksWays() {
  // SSE2 is part of every x86-64 processor and needs no check.
  std::vector<BlockMasksWay> ways = {kBlockMasksPlain, {"SSE2", sse2::Masks, sse2::FeedRows}};
  // Wider ways are added after narrower ones, because ScanBlockMasks takes the first as the plain
  // one and the last as the fastest.
  if (__builtin_cpu_supports("avx2")) ways.push_back({"AVX2", avx2::Masks, avx2::FeedRows});
  if (__builtin_cpu_supports("avx512bw")) {
    ways.push_back({"AVX-512", avx512::Masks, avx512::FeedRows});
  }
  return ways;
}

}  // namespace ostrivel::lookup
