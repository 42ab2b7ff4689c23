// Where a scan of a large lender file splits into two parts that run side by side.

#include "lookup/lender_file/scan_split.h"

#include <algorithm>
#include <atomic>
#include <string_view>

#include "lookup/lender_file/decoded_utf16_source.h"
#include "lookup/text/utf16_units.h"

namespace ostrivel::lookup {
namespace {

std::atomic<std::uint64_t> twoPartScanFrom{kTwoPartScanFrom};

// A line start is looked for this far after the middle, no farther: a text without one there is
// hardly worth splitting.
constexpr std::size_t kLook = 1 << 16;

// Where the first line after the middle of the bytes starts, in steps of `unit` bytes (1, or 2 for
// UTF-16 code units); 0 when none starts near the middle or the line is the text's last.
std::uint64_t LineStartAfterMiddle(const LenderSource& bytes, std::size_t unit, bool bigEndian) {
  const std::uint64_t size = bytes.Size() / unit * unit;
  const std::uint64_t middle = size / 2 / unit * unit;
  ReadBuffer chunk;
  const std::string_view text =
      bytes.Text(middle, std::min<std::uint64_t>(kLook, size - middle), chunk);
  for (std::size_t at = 0; at + unit <= text.size(); at += unit) {
    const char16_t code = unit == 1
                              ? static_cast<unsigned char>(text[at])
                              : Utf16Unit(static_cast<unsigned char>(text[at]),
                                          static_cast<unsigned char>(text[at + 1]), bigEndian);
    if (code != u'\n') continue;
    const std::uint64_t start = middle + at + unit;
    return start < size ? start : 0;
  }
  return 0;
}

}  // namespace

std::uint64_t TwoPartScanFrom() { return twoPartScanFrom.load(std::memory_order_relaxed); }

void SetTwoPartScanFrom(std::uint64_t bytes) {
  twoPartScanFrom.store(bytes, std::memory_order_relaxed);
}

std::optional<TwoParts> SplitInTwo(const LenderSource& source) {
  const auto* decoded = dynamic_cast<const DecodedUtf16Source*>(&source);
  if (!decoded) {
    if (source.Size() < TwoPartScanFrom()) return std::nullopt;
    const std::uint64_t split = LineStartAfterMiddle(source, 1, false);
    if (split == 0) return std::nullopt;
    return TwoParts{{&source, 0, split}, {&source, split, UINT64_MAX}, false, {}};
  }
  // Text decoded as it is read would have to be decoded from the start to reach the middle: the
  // file's bytes are split instead, at a line break, and each part decodes its own.
  const LenderSource& raw = decoded->Raw();
  if (raw.Size() < TwoPartScanFrom()) return std::nullopt;
  const std::uint64_t split = LineStartAfterMiddle(raw, 2, decoded->BigEndian());
  if (split == 0) return std::nullopt;
  TwoParts parts;
  parts.decoded[0] = decoded->Part(0, split);
  parts.decoded[1] = decoded->Part(split, raw.Size());
  parts.first = {parts.decoded[0].get(), 0, UINT64_MAX};
  parts.second = {parts.decoded[1].get(), 0, UINT64_MAX};
  parts.firstEndsItsSource = true;
  return parts;
}

}  // namespace ostrivel::lookup
