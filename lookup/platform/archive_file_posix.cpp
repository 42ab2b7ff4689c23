// The ZIP lender file open for reading on POSIX systems, known by its device and inode.

#include <errno.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>

#include "lookup/platform/archive_file.h"
#include "lookup/platform/file_calls.h"

namespace ostrivel::lookup {

std::unique_ptr<ArchiveFile> ArchiveFile::Open(std::string_view fileName) {
  // The view need not end in a null character, which open requires, so the name is copied first.
  const std::string name(fileName);
  const int descriptor =
      FileCallFails(FileCall::Open) ? -1 : open(name.c_str(), O_RDONLY | O_CLOEXEC);
  if (descriptor < 0) return nullptr;
  struct stat status;
  // The check and the identity come from the open descriptor, not the name, so they describe the
  // very file that will be read even if the name is changed meanwhile.
  if (fstat(descriptor, &status) != 0 || !S_ISREG(status.st_mode)) {
    // No ArchiveFile owns the descriptor yet, so it must be closed here.
    close(descriptor);
    return nullptr;
  }
  return std::unique_ptr<ArchiveFile>(
      new ArchiveFile(descriptor, FileIdentity{status.st_dev, status.st_ino}));
}

ArchiveFile::ArchiveFile(std::intptr_t handle, FileIdentity identity)
    : handle_(handle), identity_(identity) {}

// Only read, so a failure to close loses nothing.
ArchiveFile::~ArchiveFile() {
  close(static_cast<int>(handle_));
  FileCallFails(FileCall::Close);
}

std::size_t ArchiveFile::Read(void* buffer, std::size_t size) {
  std::size_t done = 0;
  while (done < size) {
    const ssize_t count =
        FileCallFails(FileCall::Read)
            ? -1
            : read(static_cast<int>(handle_), static_cast<char*>(buffer) + done, size - done);
    // A signal that interrupts the read before any byte arrives is no failure, so the same range
    // is asked for again.
    if (count < 0 && errno == EINTR) continue;
    if (count <= 0) break;
    done += static_cast<std::size_t>(count);
  }
  // With 60 bytes left and 100 asked for, one read gives 60, the next 0, and this becomes true; a
  // request for 0 bytes makes it false.
  lastReadShort_ = done < size;
  return done;
}

bool ArchiveFile::Seek(std::int64_t offset, int whence) {
  return !FileCallFails(FileCall::Seek) &&
         lseek(static_cast<int>(handle_), static_cast<off_t>(offset), whence) >= 0;
}

std::int64_t ArchiveFile::Position() const {
  // Moving by 0 from the current position reports the offset without changing it.
  return FileCallFails(FileCall::Seek) ? -1 : lseek(static_cast<int>(handle_), 0, SEEK_CUR);
}

}  // namespace ostrivel::lookup
