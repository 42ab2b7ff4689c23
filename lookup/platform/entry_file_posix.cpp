// Starting an entry's file on POSIX systems, turning away links, what is no regular file, the
// archive itself and files that may not be written.

#include <sys/stat.h>
#include <unistd.h>

#include "lookup/platform/entry_file.h"

namespace ostrivel::lookup {

std::optional<ReplacementFile> StartEntryFile(const std::string& path,
                                              const FileIdentity& archive) {
  struct stat existing;
  if (lstat(path.c_str(), &existing) == 0 &&
      (!S_ISREG(existing.st_mode) || FileIdentity{existing.st_dev, existing.st_ino} == archive ||
       access(path.c_str(), W_OK) != 0)) {
    return std::nullopt;
  }
  ReplacementFile file(path);
  if (!file.Valid()) return std::nullopt;
  return file;
}

}  // namespace ostrivel::lookup
