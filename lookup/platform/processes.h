#pragma once

#include <cstdint>

namespace ostrivel::lookup {

// The id the system gives this process.
std::uint32_t CurrentProcessId();

}  // namespace ostrivel::lookup
