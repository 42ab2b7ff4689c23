// A folder's lock on Windows: the lock file opened for this run alone. The system refuses every
// other open of it, on this machine or through a network share, until the handle is closed, which
// happens when the process ends however it ends; the file goes with the handle.

#include <windows.h>

#include <string>
#include <thread>

#include "lookup/platform/file_calls.h"
#include "lookup/platform/folder_lock.h"
#include "lookup/text/wide_path.h"

namespace ostrivel::lookup {

LockTry TryLockFile(const std::string& path, std::intptr_t& handle) {
  // A file whose last holder is closing it refuses opens as a file that may not be opened, for a
  // moment; a few tries tell that apart from a file that may really not be opened.
  constexpr int kAttempts = 5;
  for (int attempt = 1;; ++attempt) {
    if (FileCallFails(FileCall::Open)) return LockTry::Failed;
    const HANDLE file =
        CreateFileW(ToWide(path).c_str(), GENERIC_READ | GENERIC_WRITE | DELETE, 0, nullptr,
                    OPEN_ALWAYS, FILE_ATTRIBUTE_HIDDEN | FILE_FLAG_DELETE_ON_CLOSE, nullptr);
    if (file != INVALID_HANDLE_VALUE) {
      handle = reinterpret_cast<std::intptr_t>(file);
      return LockTry::Taken;
    }
    const DWORD error = GetLastError();
    if (error == ERROR_SHARING_VIOLATION || error == ERROR_LOCK_VIOLATION) return LockTry::Held;
    if (error != ERROR_ACCESS_DENIED || attempt == kAttempts) return LockTry::Failed;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
}

void UnlockFile(const std::string&, std::intptr_t handle) {
  CloseHandle(reinterpret_cast<HANDLE>(handle));
}

// Every rename of a run is written through (RenameFile), so the folder's names are on the disk as
// soon as each rename returns.
bool FlushFolder(const std::string&) { return true; }

}  // namespace ostrivel::lookup
