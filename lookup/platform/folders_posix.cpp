// Folders on POSIX systems, resolved by the C library's realpath.

#include <fcntl.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <memory>

#include "lookup/platform/file_calls.h"
#include "lookup/platform/folders.h"

namespace ostrivel::lookup {

// What making the folder current checks: the folder the name leads to, links followed, and the
// right to go through it, which is all that entering a folder asks.
bool FolderCanBeEntered(const std::string& folder) {
  struct stat status;
  return !FileCallFails(FileCall::Folder) && stat(folder.c_str(), &status) == 0 &&
         S_ISDIR(status.st_mode) && faccessat(AT_FDCWD, folder.c_str(), X_OK, AT_EACCESS) == 0;
}

void MakeFolder(const std::string& folder) {
  if (!FileCallFails(FileCall::Folder)) mkdir(folder.c_str(), 0777);
}

std::optional<std::string> ResolvedFolder(const std::string& folder) {
  const std::unique_ptr<char, decltype(&free)> resolved(
      FileCallFails(FileCall::Folder) ? nullptr : realpath(folder.c_str(), nullptr), &free);
  if (!resolved) return std::nullopt;
  return std::string(resolved.get()) + "/";
}

}  // namespace ostrivel::lookup
