// Folders on POSIX systems, where the current directory is kept by an open handle.

#include <fcntl.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include "archive/folders.h"
#include "lookup/platform/file_calls.h"

namespace ostrivel::archive {

using lookup::FileCall;
using lookup::FileCallFails;

// Held open, so that it can be made current again by handle: a path may have grown too long to
// read, or lead elsewhere once a folder on it has been moved.
struct CurrentDirectory::Kept {
  int handle;
};

CurrentDirectory::CurrentDirectory()
    : kept_(new Kept{
          FileCallFails(FileCall::Folder) ? -1 : open(".", O_PATH | O_DIRECTORY | O_CLOEXEC)}) {}

CurrentDirectory::~CurrentDirectory() {
  if (kept_->handle < 0) return;
  close(kept_->handle);
  FileCallFails(FileCall::Close);
}

bool CurrentDirectory::Valid() const { return kept_->handle >= 0; }

bool CurrentDirectory::MakeCurrent() const {
  return !FileCallFails(FileCall::Folder) && fchdir(kept_->handle) == 0;
}

bool ChangeDirectory(const std::string& folder) {
  return !FileCallFails(FileCall::Folder) && chdir(folder.c_str()) == 0;
}

std::optional<std::string> ResolvedCurrentDirectory() {
  const std::unique_ptr<char, decltype(&free)> directory(
      FileCallFails(FileCall::Folder) ? nullptr : getcwd(nullptr, 0), &free);
  if (!directory) return std::nullopt;
  std::string path = directory.get();
  if (!path.ends_with('/')) path += '/';
  return path;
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

}  // namespace ostrivel::archive
