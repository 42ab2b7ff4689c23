// Process ids on POSIX systems.

#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <limits>

#include "lookup/platform/processes.h"

namespace ostrivel::lookup {

std::uint32_t CurrentProcessId() { return static_cast<std::uint32_t>(getpid()); }

// A signal of 0 only asks whether the process is there; 0 and ids that read as negative would
// stand for groups of processes instead.
bool ProcessIsRunning(std::uint32_t id) {
  if (id == 0 || id > static_cast<std::uint32_t>(std::numeric_limits<pid_t>::max())) return true;
  return kill(static_cast<pid_t>(id), 0) == 0 || errno != ESRCH;
}

}  // namespace ostrivel::lookup
