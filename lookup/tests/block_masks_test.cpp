// The vector scan's character masks against a plain look at the same bytes.

#include "lookup/lender_file/block_masks.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "lookup/lender_file/row_scanner.h"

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

// Every way's row scanner loop, which inlines its way of finding the masks, finds the rows, their
// first cells and widths the plain way's finds: on texts of many lines over several blocks, fed in
// pieces whose bounds fall anywhere.
TEST(BlockMasks, EveryWayFindsTheRowsThePlainWayFinds) {
  std::mt19937 random(9);
  const std::vector<std::string> pieces = {"a",    ",",    ",",        "\"",
                                           "\"\"", "\r\n", "\n",       "\r",
                                           " ",    "\xE9", "0123-456", "lorem ipsum dolor"};
  auto scan = [](const BlockMasksWay& way, const std::string& text, char delimiter,
                 std::size_t pieceSize) {
    RowScan rows;
    RowScannerState state{delimiter, true, rows};
    std::string buffer;
    std::size_t taken = 0;
    while (taken < text.size()) {
      const std::size_t size = std::min(pieceSize, text.size() - taken);
      buffer.assign(text, taken, size);
      buffer.append(64, '\0');
      const bool atEnd = taken + size == text.size();
      const std::size_t took = way.feed(state, buffer.data(), size, taken, atEnd, !atEnd);
      if (took == 0 && !atEnd) {
        pieceSize *= 2;  // a row longer than the piece, or a CR at its end
        continue;
      }
      taken += took;
      if (atEnd) break;
    }
    return rows;
  };
  for (int round = 0; round < 300; ++round) {
    std::string text;
    while (text.size() < 700) text += pieces[random() % pieces.size()];
    const char delimiter = round % 2 ? ',' : '\0';
    const std::size_t pieceSize = 1 + random() % 300;
    const RowScan plain = scan(BlockMasksWays().front(), text, delimiter, pieceSize);
    for (const BlockMasksWay& way : BlockMasksWays()) {
      SCOPED_TRACE(std::string(way.name) + ", text: " + text);
      const RowScan rows = scan(way, text, delimiter, pieceSize);
      EXPECT_TRUE(rows.rowStarts == plain.rowStarts);
      EXPECT_TRUE(rows.firstCellHashes == plain.firstCellHashes);
      EXPECT_EQ(rows.rowsToCheck, plain.rowsToCheck);
      EXPECT_TRUE(rows.irregularRows == plain.irregularRows);
      EXPECT_EQ(rows.widestRow, plain.widestRow);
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
