// This process's id, and whether another process still runs.

#pragma once

#include <cstdint>

namespace ostrivel::lookup {

// The id the system gives this process.
std::uint32_t CurrentProcessId();

// Whether a process of that id runs now. A process that this one may not look at counts as
// running, and so does an id that no process can have.
bool ProcessIsRunning(std::uint32_t id);

}  // namespace ostrivel::lookup
