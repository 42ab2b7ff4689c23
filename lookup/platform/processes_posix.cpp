#include <unistd.h>

#include "lookup/platform/processes.h"

namespace ostrivel::lookup {

std::uint32_t CurrentProcessId() { return static_cast<std::uint32_t>(getpid()); }

}  // namespace ostrivel::lookup
