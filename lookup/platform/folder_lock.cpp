// Waiting for a folder's lock, and giving up on it.

#include "lookup/platform/folder_lock.h"

#include <thread>

#include "lookup/errors/errors.h"
#include "lookup/errors/system_error.h"
#include "lookup/platform/full_path.h"

namespace ostrivel::lookup {
namespace {

// Takes a folder's lock by polling: the constructor derives the lock file's path from a file in
// the folder and repeats TryLockFile until the lock is taken, the try fails or patience runs out.
// The destructor hands the same path and handle to UnlockFile; it does not run when the
// constructor throws, so only a lock that was taken is released.
constexpr std::chrono::milliseconds kTryEvery{50};

std::string LockFilePath(const std::string& fileInFolder) {
  return fileInFolder.substr(0, FileNameStart(fileInFolder)) + kFolderLockName;
}

}  // namespace

std::string FullFolderPath(const std::string& fileInFolder) {
  const std::string full = FullPath(fileInFolder);
  const std::size_t name = FileNameStart(full);
  // For "/data/in.txt" the name starts at 6, which leaves "/data"; for "/in.txt" it starts at 1,
  // and the root keeps its "/".
  return full.substr(0, name > 1 ? name - 1 : name);
}

FolderLock::FolderLock(const std::string& fileInFolder, const std::function<void()>& whileWaiting,
                       std::chrono::milliseconds patience)
    : path_(LockFilePath(fileInFolder)) {
  const auto giveUp = std::chrono::steady_clock::now() + patience;
  for (;;) {
    switch (TryLockFile(path_, handle_)) {
      case LockTry::Taken:
        return;
      case LockTry::Failed:
        throw EFCreateError(FullPath(path_), LastSystemError());
      case LockTry::Held:
        break;
    }
    // Tested only after a try, so even a patience of zero tries once.
    if (std::chrono::steady_clock::now() >= giveUp) {
      const auto seconds = std::chrono::duration_cast<std::chrono::seconds>(patience).count();
      throw Exception("Another run kept the folder \"" + FullFolderPath(path_) + "\" locked for " +
                      std::to_string(seconds) + (seconds == 1 ? " second" : " seconds") +
                      "; this run replaced no file there. Run it again once the other run has "
                      "finished");
    }
    if (whileWaiting) whileWaiting();
    std::this_thread::sleep_for(kTryEvery);
  }
}

FolderLock::~FolderLock() { UnlockFile(path_, handle_); }

}  // namespace ostrivel::lookup
