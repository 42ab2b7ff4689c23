// The lock that runs writing into one folder take in turn, so that their replacements never mix.

#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <string>

namespace ostrivel::lookup {

// The hidden file in a folder through which runs lock it. It exists only while a run holds the
// lock (or for a moment after a run was killed holding it, until the next run takes it over).
inline constexpr char kFolderLockName[] = ".ostrivel.lock";

// How long a run waits for a folder that another run holds before it gives up.
inline constexpr std::chrono::seconds kFolderLockPatience{60};

// The folder that holds a file, locked against every other run that locks it, in this process or
// another, on this machine or another that shares the folder: the system's own file locks, which
// network shares carry (POSIX record locks of the open file; on Windows a file opened for this
// holder alone). A run that dies holding the lock loses it with its process, so a lock is never
// waited on for longer than a live run holds it.
class FolderLock {
 public:
  // Locks the folder of fileInFolder (UTF-8, relative to the current directory or absolute).
  // While another run holds it, calls whileWaiting about every 50 ms, and after patience throws
  // Exception saying that the folder stayed locked. Throws EFCreateError naming the lock file
  // when the lock file cannot be made or locked.
  FolderLock(const std::string& fileInFolder, const std::function<void()>& whileWaiting,
             std::chrono::milliseconds patience = kFolderLockPatience);
  FolderLock(const FolderLock&) = delete;
  FolderLock& operator=(const FolderLock&) = delete;

  // Removes the lock file and lets the next run in.
  ~FolderLock();

 private:
  std::string path_;
  std::intptr_t handle_ = -1;
};

// The outcome of one try at the lock file: taken (handle set), held by another run, or failed with
// the system's error for LastSystemError.
enum class LockTry { Taken, Held, Failed };

// One try, without waiting, and the release; per system.
LockTry TryLockFile(const std::string& path, std::intptr_t& handle);
void UnlockFile(const std::string& path, std::intptr_t handle);

// The full path of the folder that holds fileInFolder, as the messages name it: no separator at
// its end, but for the root.
std::string FullFolderPath(const std::string& fileInFolder);

// Makes the names the folder of fileInFolder holds now durable, so that renames done in it outlast
// a power cut. False, with the system's error, when the system reports a failure; a file system
// that cannot flush a folder, or does so with every rename, counts as done.
bool FlushFolder(const std::string& fileInFolder);

}  // namespace ostrivel::lookup
