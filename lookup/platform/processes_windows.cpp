// Process ids on Windows.

#include <windows.h>

#include "lookup/platform/processes.h"

namespace ostrivel::lookup {

std::uint32_t CurrentProcessId() { return GetCurrentProcessId(); }

// A process that has ended stays as an object while a handle to it is open; it is running only
// while waiting for it would not return at once.
bool ProcessIsRunning(std::uint32_t id) {
  const HANDLE process = OpenProcess(SYNCHRONIZE, FALSE, id);
  if (process == nullptr) return GetLastError() != ERROR_INVALID_PARAMETER;
  const bool running = WaitForSingleObject(process, 0) == WAIT_TIMEOUT;
  CloseHandle(process);
  return running;
}

}  // namespace ostrivel::lookup
