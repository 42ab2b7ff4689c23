// A folder's lock on POSIX systems: a whole-file lock and a record lock of the lock file's open
// file description, which NFS and SMB mounts carry to the server, and which the system drops when
// the process ends.

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <string>

#include "lookup/errors/system_error.h"
#include "lookup/platform/file_calls.h"
#include "lookup/platform/folder_lock.h"
#include "lookup/platform/full_path.h"

namespace ostrivel::lookup {
namespace {

bool SameFile(int descriptor, const std::string& path) {
  struct stat opened {};
  struct stat named {};
  return ::fstat(descriptor, &opened) == 0 && ::lstat(path.c_str(), &named) == 0 &&
         opened.st_dev == named.st_dev && opened.st_ino == named.st_ino;
}

}  // namespace

LockTry TryLockFile(const std::string& path, std::intptr_t& handle) {
  for (;;) {
    if (FileCallFails(FileCall::Open)) return LockTry::Failed;
    const int descriptor = ::open(path.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0666);
    if (descriptor < 0) return LockTry::Failed;
    // Every clerk's run must be able to lock it, whoever made it; only its maker may widen it.
    ::fchmod(descriptor, 0666);
    // Both kinds of lock the system has, which on a local disk know nothing of each other, so that
    // a script that locks the file either way keeps runs out as a run does.
    struct flock whole {};
    whole.l_type = F_WRLCK;
    whole.l_whence = SEEK_SET;
    if (::flock(descriptor, LOCK_EX | LOCK_NB) != 0 ||
        ::fcntl(descriptor, F_OFD_SETLK, &whole) != 0) {
      const int error = errno;
      ::close(descriptor);
      // flock says EWOULDBLOCK, which is EAGAIN; fcntl says EAGAIN or EACCES.
      if (error == EAGAIN || error == EACCES) return LockTry::Held;
      SetLastSystemError(error);
      return LockTry::Failed;
    }
    // The run before may have removed the file after this one opened it: this lock then guards a
    // name that no other run finds, and the file the name has now, if any, is tried instead.
    if (SameFile(descriptor, path)) {
      handle = descriptor;
      return LockTry::Taken;
    }
    ::close(descriptor);
  }
}

// The name goes first, while the lock still keeps other runs out; a name that cannot be removed is
// taken over by the next run.
void UnlockFile(const std::string& path, std::intptr_t handle) {
  ::unlink(path.c_str());
  ::close(static_cast<int>(handle));
}

bool FlushFolder(const std::string& fileInFolder) {
  const std::size_t name = FileNameStart(fileInFolder);
  const std::string folder = name == 0 ? "." : fileInFolder.substr(0, name);
  const int descriptor = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (descriptor < 0) return false;
  const bool flushed = ::fsync(descriptor) == 0 || errno == EINVAL || errno == EROFS;
  const int error = errno;
  ::close(descriptor);
  errno = error;
  return flushed;
}

}  // namespace ostrivel::lookup
