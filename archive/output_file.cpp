#include "archive/output_file.h"

#include <errno.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace ostrivel::archive {

std::optional<OutputFile> OutputFile::Create(const std::string& path, const FileIdentity& archive) {
  struct stat existing;
  if (lstat(path.c_str(), &existing) == 0 &&
      FileIdentity{existing.st_dev, existing.st_ino} == archive) {
    return std::nullopt;
  }
  // O_NONBLOCK: a pipe of that name fails at once instead of waiting for a reader.
  const int descriptor =
      open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0666);
  if (descriptor < 0) return std::nullopt;
  return OutputFile(descriptor);
}

OutputFile::OutputFile(int descriptor) : descriptor_(descriptor) {}

OutputFile::OutputFile(OutputFile&& other) noexcept : descriptor_(other.descriptor_) {
  other.descriptor_ = -1;
}

OutputFile::~OutputFile() {
  if (descriptor_ >= 0) close(descriptor_);
}

bool OutputFile::Write(const char* data, std::size_t size) {
  while (size > 0) {
    const ssize_t count = write(descriptor_, data, size);
    if (count < 0 && errno == EINTR) continue;
    if (count <= 0) return false;
    data += count;
    size -= static_cast<std::size_t>(count);
  }
  return true;
}

void OutputFile::SetTimes(FileTime access, FileTime modification) {
  struct stat status;
  if (fstat(descriptor_, &status) != 0 || !S_ISREG(status.st_mode)) return;
  const timespec times[2] = {{access.time_since_epoch().count(), 0},
                             {modification.time_since_epoch().count(), 0}};
  // futimens is utimensat for an open file: the times land on the file just written.
  futimens(descriptor_, times);
}

bool OutputFile::Close() {
  const int descriptor = descriptor_;
  descriptor_ = -1;
  return close(descriptor) == 0;
}

}  // namespace ostrivel::archive
