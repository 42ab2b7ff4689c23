// The largest lender file the lookup holds, and the failure of one beyond it.

#pragma once

#include <cstdint>
#include <limits>
#include <string_view>

#include "lookup/errors/errors.h"

namespace ostrivel::lookup {

// The most rows and columns a lender table holds: its counts and indexes are signed 32-bit, as
// the run's are.
inline constexpr std::int64_t kMostRows = std::numeric_limits<std::int32_t>::max();
inline constexpr std::int64_t kMostColumns = std::numeric_limits<std::int32_t>::max();

// The longest cell and parcel number the lookup holds: their lengths are 32-bit.
inline constexpr std::uint64_t kMostCellBytes = std::numeric_limits<std::uint32_t>::max();

// The failure of a file that goes beyond a limit, naming it, where a count would otherwise wrap:
// "`what` more than `most` `unit`, the most this program handles".
Exception BeyondLimit(std::string_view what, std::uint64_t most, std::string_view unit);

}  // namespace ostrivel::lookup
