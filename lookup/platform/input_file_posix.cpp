// Files open for reading on POSIX systems.

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <utility>

#include "lookup/errors/errors.h"
#include "lookup/errors/system_error.h"
#include "lookup/platform/file_calls.h"
#include "lookup/platform/full_path.h"
#include "lookup/platform/input_file.h"

namespace ostrivel::lookup {
namespace {

// Holds one descriptor from construction to destruction and reads through it, not through the
// name, so a file renamed meanwhile is still the one read. Read moves the descriptor's position
// and ReadAt leaves it alone, so calls to the two can be mixed. StatusOf clears the mode when
// fstat fails, which makes IsDisk answer false.
struct stat StatusOf(std::intptr_t handle) {
  struct stat status {};
  if (::fstat(static_cast<int>(handle), &status) != 0) status.st_mode = 0;
  return status;
}

}  // namespace

// There are no share modes here: another program may write the file while it is read, which the
// lender table notices by the file's stamp.
InputFile::InputFile(const std::string& fileName, Sharing)
    : fullPath_(lookup::FullPath(fileName)),
      handle_(FileCallFails(FileCall::Open) ? -1 : ::open(fileName.c_str(), O_RDONLY | O_CLOEXEC)) {
  // fullPath_ is declared before handle_, so it is resolved before the open and cannot disturb
  // errno.
  if (handle_ < 0) throw EFOpenError(fullPath_, errno);
  struct stat status {};
  // A folder opens for reading without error, so its mode has to turn it away. The destructor does
  // not run after a throw here, hence the close by hand.
  if (::fstat(static_cast<int>(handle_), &status) != 0 || S_ISDIR(status.st_mode)) {
    // Kept before close, which may change errno.
    const int error = S_ISDIR(status.st_mode) ? FolderError() : errno;
    ::close(static_cast<int>(handle_));
    throw EFOpenError(fullPath_, error);
  }
}

// The source is left with -1, so the descriptor is closed only once.
InputFile::InputFile(InputFile&& other) noexcept
    : fullPath_(std::move(other.fullPath_)), handle_(std::exchange(other.handle_, -1)) {}

// Only read, so a failure to close loses nothing.
InputFile::~InputFile() {
  if (handle_ < 0) return;
  ::close(static_cast<int>(handle_));
  FileCallFails(FileCall::Close);
}

bool InputFile::IsDisk() const { return S_ISREG(StatusOf(handle_).st_mode); }

void InputFile::ReadAhead() const {
  ::posix_fadvise(static_cast<int>(handle_), 0, 0, POSIX_FADV_WILLNEED);
}

InputFile::Stamp InputFile::CurrentStamp() const {
  struct stat status {};
  if (::fstat(static_cast<int>(handle_), &status) != 0) return {};
  // In nanoseconds: 2 s and 5 ns give 2000000005.
  return {status.st_size, status.st_mtim.tv_sec * 1'000'000'000LL + status.st_mtim.tv_nsec};
}

std::size_t InputFile::Read(char* out, std::size_t length) {
  std::size_t done = 0;
  while (done < length) {
    const ssize_t got = FileCallFails(FileCall::Read)
                            ? -1
                            : ::read(static_cast<int>(handle_), out + done, length - done);
    // A signal came before any data; the same piece is asked for again.
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) throw EFOpenError(fullPath_, errno);
    if (got == 0) break;
    done += static_cast<std::size_t>(got);
  }
  return done;
}

std::size_t InputFile::ReadAt(std::uint64_t offset, char* out, std::size_t length) const {
  std::size_t done = 0;
  while (done < length) {
    // After 4 of 10 bytes at offset 100, the next turn asks for 6 at 104.
    const ssize_t got = FileCallFails(FileCall::Read)
                            ? -1
                            : ::pread(static_cast<int>(handle_), out + done, length - done,
                                      static_cast<off_t>(offset + done));
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) throw EFOpenError(fullPath_, errno);
    if (got == 0) break;
    done += static_cast<std::size_t>(got);
  }
  return done;
}

}  // namespace ostrivel::lookup
