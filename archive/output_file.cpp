#include "archive/output_file.h"

#include <sys/stat.h>
#include <unistd.h>

namespace ostrivel::archive {

std::optional<OutputFile> OutputFile::Create(const std::string& path, const FileIdentity& archive) {
  struct stat existing;
  if (lstat(path.c_str(), &existing) == 0 &&
      (!S_ISREG(existing.st_mode) || FileIdentity{existing.st_dev, existing.st_ino} == archive ||
       access(path.c_str(), W_OK) != 0)) {
    return std::nullopt;
  }
  lookup::ReplacementFile file(path);
  if (!file.Valid()) return std::nullopt;
  return OutputFile(std::move(file));
}

bool OutputFile::Write(const char* data, std::size_t size) { return file_.Write(data, size); }

void OutputFile::SetTimes(FileTime access, FileTime modification) {
  const timespec times[2] = {{access.time_since_epoch().count(), 0},
                             {modification.time_since_epoch().count(), 0}};
  futimens(file_.Descriptor(), times);
}

// The entries are not flushed to the disk one by one: an archive of many small files would take
// far longer, and a table cut short by a crash shows as a failed load, never as a short one.
bool OutputFile::Finish() { return file_.Close(false) && file_.Commit(); }

}  // namespace ostrivel::archive
