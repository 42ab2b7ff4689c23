#include <unistd.h>

#include <cstdio>

#include "lookup/platform/file_calls.h"
#include "lookup/platform/file_names.h"

namespace ostrivel::lookup {

bool RenameFile(const std::string& from, const std::string& to) {
  return !FileCallFails(FileCall::Rename) && std::rename(from.c_str(), to.c_str()) == 0;
}

bool RemoveFile(const std::string& path) {
  return !FileCallFails(FileCall::Delete) && ::unlink(path.c_str()) == 0;
}

}  // namespace ostrivel::lookup
