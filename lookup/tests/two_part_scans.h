// Every lender file scanned in two parts side by side, as a large file is, while a test wants it.

#pragma once

#include <cstdint>

#include "lookup/lender_file/scan_split.h"

namespace ostrivel::lookup::testing {

// Scans every file of at least `from` bytes in two parts side by side, as a large file is, for as
// long as it lives.
class TwoPartScans {
 public:
  explicit TwoPartScans(std::uint64_t from = 1) { SetTwoPartScanFrom(from); }
  ~TwoPartScans() { SetTwoPartScanFrom(kTwoPartScanFrom); }
  TwoPartScans(const TwoPartScans&) = delete;
  TwoPartScans& operator=(const TwoPartScans&) = delete;
};

}  // namespace ostrivel::lookup::testing
