// The masks found with the vector instructions of x86-64 processors.

#include <immintrin.h>

#include "lookup/lender_file/block_masks.h"

namespace ostrivel::lookup {
namespace {

std::uint64_t BitsOf(__m128i bytes, char wanted) {
  return static_cast<std::uint32_t>(
      _mm_movemask_epi8(_mm_cmpeq_epi8(bytes, _mm_set1_epi8(wanted))));
}

[[gnu::target("avx2")]] std::uint64_t BitsOf(__m256i bytes, char wanted) {
  return static_cast<std::uint32_t>(
      _mm256_movemask_epi8(_mm256_cmpeq_epi8(bytes, _mm256_set1_epi8(wanted))));
}

// 16 bytes at a time: any x86-64 processor.

BlockMasks BlockMasksSse2(const char* block, char delimiter) {
  BlockMasks masks;
  for (int part = 0; part < 4; ++part) {
    const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(block + 16 * part));
    const int shift = 16 * part;
    masks.quotes |= BitsOf(bytes, '"') << shift;
    masks.delimiters |= BitsOf(bytes, delimiter) << shift;
    masks.crs |= BitsOf(bytes, '\r') << shift;
    masks.lfs |= BitsOf(bytes, '\n') << shift;
  }
  return masks;
}

// 32 bytes at a time: processors with AVX2.
[[gnu::target("avx2")]] BlockMasks BlockMasksAvx2(const char* block, char delimiter) {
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

// All 64 bytes at once: processors with AVX-512BW.
[[gnu::target("avx512bw")]] BlockMasks BlockMasksAvx512(const char* block, char delimiter) {
  const __m512i bytes = _mm512_loadu_si512(block);
  return {_mm512_cmpeq_epi8_mask(bytes, _mm512_set1_epi8('"')),
          _mm512_cmpeq_epi8_mask(bytes, _mm512_set1_epi8(delimiter)),
          _mm512_cmpeq_epi8_mask(bytes, _mm512_set1_epi8('\r')),
          _mm512_cmpeq_epi8_mask(bytes, _mm512_set1_epi8('\n'))};
}

}  // namespace

std::vector<BlockMasksWay> BlockMasksWays() {
  std::vector<BlockMasksWay> ways = {{"plain", BlockMasksPlain}, {"SSE2", BlockMasksSse2}};
  if (__builtin_cpu_supports("avx2")) ways.push_back({"AVX2", BlockMasksAvx2});
  if (__builtin_cpu_supports("avx512bw")) ways.push_back({"AVX-512", BlockMasksAvx512});
  return ways;
}

}  // namespace ostrivel::lookup
