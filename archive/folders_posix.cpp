#include <fcntl.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include "archive/folders.h"

namespace ostrivel::archive {

// Held open, so that it can be made current again by handle: a path may have grown too long to
// read, or lead elsewhere once a folder on it has been moved.
struct CurrentDirectory::Kept {
  int handle;
};

CurrentDirectory::CurrentDirectory()
    : kept_(new Kept{open(".", O_PATH | O_DIRECTORY | O_CLOEXEC)}) {}

CurrentDirectory::~CurrentDirectory() {
  if (kept_->handle >= 0) close(kept_->handle);
}

bool CurrentDirectory::Valid() const { return kept_->handle >= 0; }

bool CurrentDirectory::MakeCurrent() const { return fchdir(kept_->handle) == 0; }

bool ChangeDirectory(const std::string& folder) { return chdir(folder.c_str()) == 0; }

std::optional<std::string> ResolvedCurrentDirectory() {
  const std::unique_ptr<char, decltype(&free)> directory(getcwd(nullptr, 0), &free);
  if (!directory) return std::nullopt;
  std::string path = directory.get();
  if (!path.ends_with('/')) path += '/';
  return path;
}

void MakeFolder(const std::string& folder) { mkdir(folder.c_str(), 0777); }

std::optional<std::string> ResolvedFolder(const std::string& folder) {
  const std::unique_ptr<char, decltype(&free)> resolved(realpath(folder.c_str(), nullptr), &free);
  if (!resolved) return std::nullopt;
  return std::string(resolved.get()) + "/";
}

}  // namespace ostrivel::archive
