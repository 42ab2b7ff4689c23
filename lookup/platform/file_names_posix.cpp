// Files by name on POSIX systems.

#include <dirent.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <string_view>

#include "lookup/platform/file_calls.h"
#include "lookup/platform/file_names.h"

namespace ostrivel::lookup {

// Each change of a name first asks FileCallFails; a true answer skips the system call and gives
// the caller the same false that a refusal by the system gives. The listing and the error tests
// stand apart from that check.
bool RenameFile(const std::string& from, const std::string& to) {
  return !FileCallFails(FileCall::Rename) && std::rename(from.c_str(), to.c_str()) == 0;
}

bool LinkFile(const std::string& existing, const std::string& name) {
  return !FileCallFails(FileCall::Link) && ::link(existing.c_str(), name.c_str()) == 0;
}

bool RemoveFile(const std::string& path) {
  return !FileCallFails(FileCall::Delete) && ::unlink(path.c_str()) == 0;
}

std::vector<std::string> NamesInFolder(const std::string& folder, const std::string& prefix) {
  std::vector<std::string> names;
  // opendir fails on an empty path, so the current directory has to be spelled ".".
  DIR* listing = ::opendir(folder.empty() ? "." : folder.c_str());
  if (listing == nullptr) return names;
  while (const dirent* entry = ::readdir(listing)) {
    const std::string_view name = entry->d_name;
    // The next readdir may overwrite the entry, so the name is copied now. An empty prefix lets
    // "." and ".." through too.
    if (name.starts_with(prefix)) names.emplace_back(name);
  }
  ::closedir(listing);
  return names;
}

bool IsMissingFileError(int error) { return error == ENOENT; }

bool IsNameTakenError(int error) { return error == EEXIST; }

std::size_t FileNameStart(std::u16string_view path) {
  const std::size_t separator = path.find_last_of(u"/");
  return separator == std::u16string_view::npos ? 0 : separator + 1;
}

}  // namespace ostrivel::lookup
