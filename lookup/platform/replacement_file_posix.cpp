// Replacement files on POSIX systems.

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <utility>

#include "lookup/errors/system_error.h"
#include "lookup/platform/file_calls.h"
#include "lookup/platform/file_names.h"
#include "lookup/platform/replacement_file.h"
#include "lookup/platform/temporary_files.h"

namespace ostrivel::lookup {
namespace {

int Descriptor(std::intptr_t handle) { return static_cast<int>(handle); }

// The system's close gives the descriptor back whatever it reports.
bool CloseFile(std::intptr_t handle) {
  const bool closed = ::close(Descriptor(handle)) == 0;
  return !FileCallFails(FileCall::Close) && closed;
}

}  // namespace

// O_EXCL turns away a name that is taken all the same.
ReplacementFile::ReplacementFile(const std::string& target) : target_(target) {
  RemoveLeftTemporaries(target);
  constexpr int kAttempts = 100;
  for (int attempt = 0; attempt < kAttempts; ++attempt) {
    path_ = TemporaryName(target, TemporaryKind::New);
    if (FileCallFails(FileCall::Open)) break;
    handle_ = ::open(path_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
    if (handle_ >= 0) return;
    if (errno != EEXIST) break;
  }
  path_.clear();  // never ours to remove
}

ReplacementFile::~ReplacementFile() {
  if (handle_ >= 0) CloseFile(handle_);
  if (!path_.empty()) RemoveFile(path_);
}

bool ReplacementFile::Write(const char* data, std::size_t size) {
  while (size > 0) {
    if (FileCallFails(FileCall::Write)) return false;
    const ssize_t count = ::write(Descriptor(handle_), data, size);
    if (count < 0 && errno == EINTR) continue;
    if (count <= 0) return false;
    data += count;
    size -= static_cast<std::size_t>(count);
  }
  return true;
}

// The file system keeps no creation time.
void ReplacementFile::SetTimes(std::int64_t, std::int64_t access, std::int64_t modification) {
  const timespec times[2] = {{access, 0}, {modification, 0}};
  futimens(Descriptor(handle_), times);
}

bool ReplacementFile::Close(bool sync) {
  const bool synced =
      !sync || (!FileCallFails(FileCall::Flush) && ::fsync(Descriptor(handle_)) == 0);
  // A full disk may show only when the file is closed.
  const bool closed = CloseFile(std::exchange(handle_, -1));
  return synced && closed;
}

// A rename would replace a read-only file, or a device: the name must be free, or a file that this
// process may write.
int ReplaceRefusal(const std::string& target) {
  struct stat status {};
  if (::stat(target.c_str(), &status) != 0) return 0;
  if (S_ISDIR(status.st_mode)) return FolderError();
  if (!S_ISREG(status.st_mode)) return EEXIST;
  if (::access(target.c_str(), W_OK) != 0) return errno;
  return 0;
}

}  // namespace ostrivel::lookup
