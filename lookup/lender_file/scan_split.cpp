// Where a scan of a large lender file splits into two parts that run side by side.

#include "lookup/lender_file/scan_split.h"

#include <algorithm>
#include <atomic>
#include <string_view>

namespace ostrivel::lookup {
namespace {

std::atomic<std::uint64_t> twoPartScanFrom{kTwoPartScanFrom};

}  // namespace

std::uint64_t TwoPartScanFrom() { return twoPartScanFrom.load(std::memory_order_relaxed); }

void SetTwoPartScanFrom(std::uint64_t bytes) {
  twoPartScanFrom.store(bytes, std::memory_order_relaxed);
}

std::uint64_t TwoPartSplit(const LenderSource& source) {
  // A line start is looked for this far after the middle, no farther: a text without one there is
  // hardly worth splitting.
  constexpr std::size_t kLook = 1 << 16;
  const std::uint64_t size = source.Size();
  if (size < TwoPartScanFrom() || source.Decodes() || size < 2) return 0;
  const std::uint64_t middle = size / 2;
  ReadBuffer chunk;
  const std::string_view text =
      source.Text(middle, std::min<std::uint64_t>(kLook, size - middle), chunk);
  const std::size_t lineFeed = text.find('\n');
  if (lineFeed == std::string_view::npos) return 0;
  const std::uint64_t split = middle + lineFeed + 1;
  return split < size ? split : 0;
}

}  // namespace ostrivel::lookup
