// Where a scan of a large lender file splits into two parts that run side by side.

#pragma once

#include <cstdint>
#include <memory>
#include <optional>

#include "lookup/lender_file/decoded_utf16_source.h"
#include "lookup/lender_file/lender_source.h"

namespace ostrivel::lookup {

// The two parts of a text scanned side by side: the second starts at a line start after the
// middle, as if a row started there; whether one does is known only once the first part has been
// scanned up to it.
struct TwoParts {
  // A part's text, as its scan reads it: a source, and where in it the part begins and ends.
  struct Part {
    const LenderSource* source;
    std::uint64_t begin;
    std::uint64_t end;
  };
  Part first;
  Part second;
  // Whether the first part's source ends where the part does, the rest of the text following in
  // the second's (a UTF-16 file, each part decoded on its own), rather than going on past the end.
  bool firstEndsItsSource = false;
  std::unique_ptr<DecodedUtf16Source>
      decoded[2];  // the parts' sources when they decode on their own
};

// The text's two parts, or none when it is scanned in one part: when it is smaller than
// TwoPartScanFrom(), or when no line starts near the middle.
std::optional<TwoParts> SplitInTwo(const LenderSource& source);

// The smallest text scanned in two parts: below that a second thread costs more than it saves.
inline constexpr std::uint64_t kTwoPartScanFrom = 32 << 20;

// The smallest text scanned in two parts now, kTwoPartScanFrom unless set otherwise. Tests and
// fuzz targets lower it, so that small files take the two-part path.
std::uint64_t TwoPartScanFrom();
void SetTwoPartScanFrom(std::uint64_t bytes);

}  // namespace ostrivel::lookup
