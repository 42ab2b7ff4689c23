#include "lookup/replacement_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <utility>

namespace ostrivel::lookup {
namespace {

// Names differ within the process by the counter and between processes by the process id; O_EXCL
// turns away a name that is taken all the same.
std::string CandidateName(const std::string& target) {
  static std::atomic<unsigned> counter{0};
  const std::size_t slash = target.rfind('/');
  const std::size_t file = slash == std::string::npos ? 0 : slash + 1;
  return target.substr(0, file) + "." + target.substr(file) + ".new-" + std::to_string(getpid()) +
         "-" + std::to_string(counter++);
}

}  // namespace

ReplacementFile::ReplacementFile(const std::string& target) : target_(target) {
  constexpr int kAttempts = 100;
  for (int attempt = 0; attempt < kAttempts; ++attempt) {
    path_ = CandidateName(target);
    descriptor_ = ::open(path_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
    if (descriptor_ >= 0) return;
    if (errno != EEXIST) break;
  }
  path_.clear();  // never ours to remove
}

ReplacementFile::ReplacementFile(ReplacementFile&& other) noexcept
    : target_(std::move(other.target_)),
      path_(std::move(other.path_)),
      descriptor_(std::exchange(other.descriptor_, -1)) {
  other.path_.clear();
}

ReplacementFile::~ReplacementFile() {
  if (descriptor_ >= 0) ::close(descriptor_);
  if (!path_.empty()) ::unlink(path_.c_str());
}

bool ReplacementFile::Write(const char* data, std::size_t size) {
  while (size > 0) {
    const ssize_t count = ::write(descriptor_, data, size);
    if (count < 0 && errno == EINTR) continue;
    if (count <= 0) return false;
    data += count;
    size -= static_cast<std::size_t>(count);
  }
  return true;
}

bool ReplacementFile::Close(bool sync) {
  const bool synced = !sync || ::fsync(descriptor_) == 0;
  // A full disk may show only when the file is closed.
  const bool closed = ::close(std::exchange(descriptor_, -1)) == 0;
  return synced && closed;
}

bool ReplacementFile::Commit() {
  const bool renamed = ::rename(path_.c_str(), target_.c_str()) == 0;
  const int error = errno;
  if (!renamed) ::unlink(path_.c_str());
  path_.clear();
  errno = error;
  return renamed;
}

}  // namespace ostrivel::lookup
