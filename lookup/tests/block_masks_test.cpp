#include "lookup/block_masks.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

namespace ostrivel::lookup {
namespace {

// Both ways of finding the structuring characters give the same bits as a byte-by-byte look.
TEST(BlockMasks, BothWaysMatchAPlainLook) {
  std::mt19937 random(5);
  const std::string alphabet = "\"\r\n,;a\xE9 \0";
  for (int round = 0; round < 2000; ++round) {
    std::string block(64, ' ');
    for (char& c : block) c = alphabet[random() % alphabet.size()];
    BlockMasks plain;
    for (int i = 0; i < 64; ++i) {
      plain.quotes |= std::uint64_t{block[i] == '"'} << i;
      plain.delimiters |= std::uint64_t{block[i] == ','} << i;
      plain.crs |= std::uint64_t{block[i] == '\r'} << i;
      plain.lfs |= std::uint64_t{block[i] == '\n'} << i;
    }
    std::vector<BlockMasks> ways = {BlockMasksSse2(block.data(), ',')};
    if (__builtin_cpu_supports("avx2")) ways.push_back(BlockMasksAvx2(block.data(), ','));
    for (const BlockMasks& masks : ways) {
      EXPECT_EQ(masks.quotes, plain.quotes);
      EXPECT_EQ(masks.delimiters, plain.delimiters);
      EXPECT_EQ(masks.crs, plain.crs);
      EXPECT_EQ(masks.lfs, plain.lfs);
    }
  }
}

}  // namespace
}  // namespace ostrivel::lookup
