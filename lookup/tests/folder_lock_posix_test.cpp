// The folder lock on POSIX systems keeps out, and is kept out by, a script that locks the lock
// file with either kind of lock the system has: a whole-file lock (flock) or a record lock
// (fcntl, lockf), which on a local disk know nothing of each other.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>

#include "lookup/errors/errors.h"
#include "lookup/platform/folder_lock.h"
#include "lookup/tests/temp_folder.h"

namespace ostrivel::lookup {
namespace {

using namespace std::chrono_literals;

bool FolderIsFree() {
  try {
    const FolderLock lock("LockBoxFile.txt", nullptr, 0ms);
    return true;
  } catch (const Exception&) {
    return false;
  }
}

TEST(FolderLockOnPosixTest, AWholeFileLockOfAnotherHolderKeepsARunOut) {
  testing::TempFolder folder;
  const int other = ::open(kFolderLockName, O_RDWR | O_CREAT, 0666);
  ASSERT_EQ(::flock(other, LOCK_EX), 0);
  EXPECT_FALSE(FolderIsFree());
  ::close(other);
  EXPECT_TRUE(FolderIsFree());
}

// Record locks of the classic kind belong to a process, so the other holder is a process of its
// own, which holds the lock until it is told to end.
TEST(FolderLockOnPosixTest, ARecordLockOfAnotherProcessKeepsARunOut) {
  testing::TempFolder folder;
  int ready[2];
  int end[2];
  ASSERT_EQ(::pipe(ready), 0);
  ASSERT_EQ(::pipe(end), 0);
  const pid_t holder = ::fork();
  if (holder == 0) {
    ::close(end[1]);
    const int file = ::open(kFolderLockName, O_RDWR | O_CREAT, 0666);
    const char locked = ::lockf(file, F_LOCK, 0) == 0 ? 'y' : 'n';
    char ignored;
    const bool told = ::write(ready[1], &locked, 1) == 1 && ::read(end[0], &ignored, 1) >= 0;
    ::_exit(told ? 0 : 1);
  }
  char locked = 'n';
  ASSERT_EQ(::read(ready[0], &locked, 1), 1);
  ASSERT_EQ(locked, 'y');
  EXPECT_FALSE(FolderIsFree());
  ::close(end[1]);
  ::waitpid(holder, nullptr, 0);
  EXPECT_TRUE(FolderIsFree());
  for (int descriptor : {ready[0], ready[1], end[0]}) ::close(descriptor);
}

}  // namespace
}  // namespace ostrivel::lookup
