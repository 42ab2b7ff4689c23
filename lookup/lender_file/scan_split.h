// Where a scan of a large lender file splits into two parts that run side by side.

#pragma once

#include <cstdint>

#include "lookup/lender_file/lender_source.h"

namespace ostrivel::lookup {

// Where the second part of a scan of the text starts: at a line start after the middle, as if a
// row started there; whether one does is known only once the first part has been scanned up to
// it. 0 when the text is scanned in one part: when it is smaller than TwoPartScanFrom(), when it
// is decoded as it is read (the second part would have to decode its way to the middle), or when
// no line starts near the middle.
std::uint64_t TwoPartSplit(const LenderSource& source);

// The smallest text scanned in two parts: below that a second thread costs more than it saves.
inline constexpr std::uint64_t kTwoPartScanFrom = 32 << 20;

// The smallest text scanned in two parts now, kTwoPartScanFrom unless set otherwise. Tests and
// fuzz targets lower it, so that small files take the two-part path.
std::uint64_t TwoPartScanFrom();
void SetTwoPartScanFrom(std::uint64_t bytes);

}  // namespace ostrivel::lookup
