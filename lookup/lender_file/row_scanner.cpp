// Finding a lender file's rows 64 bytes at a time, with their field counts and first cells: the
// way the scan takes, chosen once, scans each piece of the text with its own loop (row_feed.inc).

#include "lookup/lender_file/row_scanner.h"

#include "lookup/lender_file/block_masks.h"

namespace ostrivel::lookup {
namespace {

const RowFeed FeedOf = ScanBlockMasks().feed;

}  // namespace

std::size_t RowScanner::Feed(const char* data, std::size_t size, std::uint64_t offset, bool atEnd,
                             bool takeAll) {
  return FeedOf(state_, data, size, offset, atEnd, takeAll);
}

}  // namespace ostrivel::lookup
