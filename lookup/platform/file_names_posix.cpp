#include <unistd.h>

#include <cerrno>
#include <cstdio>

#include "lookup/platform/file_calls.h"
#include "lookup/platform/file_names.h"

namespace ostrivel::lookup {

bool RenameFile(const std::string& from, const std::string& to) {
  return !FileCallFails(FileCall::Rename) && std::rename(from.c_str(), to.c_str()) == 0;
}

bool LinkFile(const std::string& existing, const std::string& name) {
  return !FileCallFails(FileCall::Link) && ::link(existing.c_str(), name.c_str()) == 0;
}

bool RemoveFile(const std::string& path) {
  return !FileCallFails(FileCall::Delete) && ::unlink(path.c_str()) == 0;
}

bool IsMissingFileError(int error) { return error == ENOENT; }

bool IsNameTakenError(int error) { return error == EEXIST; }

}  // namespace ostrivel::lookup
