#include <windows.h>

#include "lookup/platform/processes.h"

namespace ostrivel::lookup {

std::uint32_t CurrentProcessId() { return GetCurrentProcessId(); }

}  // namespace ostrivel::lookup
