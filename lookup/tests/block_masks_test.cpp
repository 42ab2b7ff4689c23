#include "lookup/lender_file/block_masks.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <random>
#include <string>
#include <string_view>

namespace ostrivel::lookup {
namespace {

// Every way of finding the structuring characters gives the same bits as a byte-by-byte look.
TEST(BlockMasks, EveryWayMatchesAPlainLook) {
  std::mt19937 random(5);
  const std::string alphabet = std::string("\"\r\n,;a\xE9 \0", 9) + "\t\x80\xFF";
  for (int round = 0; round < 4000; ++round) {
    std::string block(64, ' ');
    for (char& c : block) c = alphabet[random() % alphabet.size()];
    const char delimiter = round % 2 ? ',' : '\t';
    BlockMasks plain;
    for (int i = 0; i < 64; ++i) {
      plain.quotes |= std::uint64_t{block[i] == '"'} << i;
      plain.delimiters |= std::uint64_t{block[i] == delimiter} << i;
      plain.crs |= std::uint64_t{block[i] == '\r'} << i;
      plain.lfs |= std::uint64_t{block[i] == '\n'} << i;
    }
    for (const BlockMasksWay& way : BlockMasksWays()) {
      SCOPED_TRACE(way.name);
      const BlockMasks masks = way.masks(block.data(), delimiter);
      EXPECT_EQ(masks.quotes, plain.quotes);
      EXPECT_EQ(masks.delimiters, plain.delimiters);
      EXPECT_EQ(masks.crs, plain.crs);
      EXPECT_EQ(masks.lfs, plain.lfs);
    }
  }
}

// OSTRIVEL_SCAN=plain makes the scan take the portable path, which the tests are run with once.
TEST(BlockMasks, TheScanTakesThePlainWayWhenAskedTo) {
  const char* forced = std::getenv("OSTRIVEL_SCAN");
  if (forced && std::string_view(forced) == "plain") {
    EXPECT_STREQ(ScanBlockMasks().name, "plain");
  } else {
    EXPECT_STREQ(ScanBlockMasks().name, BlockMasksWays().back().name);
  }
}

}  // namespace
}  // namespace ostrivel::lookup
