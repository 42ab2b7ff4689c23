// The folder lock through which runs writing into one folder take turns: a second holder waits
// while the first holds it, gets it once it is let go, gives up after its patience with a message
// that says why, and the lock file is there only while the lock is held.

#include "lookup/platform/folder_lock.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>

#include "lookup/errors/errors.h"
#include "lookup/tests/temp_folder.h"

namespace ostrivel::lookup {
namespace {

using namespace std::chrono_literals;
using testing::GenericText;
using testing::TempFolder;

class FolderLockTest : public ::testing::Test {
 protected:
  bool LockFileThere() const { return std::filesystem::exists(folder.Path() / kFolderLockName); }

  TempFolder folder;
};

TEST_F(FolderLockTest, ASecondHolderWaitsUntilTheFirstLetsGo) {
  auto first = std::make_unique<FolderLock>("LockBoxFile.txt", nullptr);
  EXPECT_TRUE(LockFileThere());
  // Set before the first holder lets go: a wait told after it may have begun while the lock was
  // still held, so only the order of taking the lock is certain.
  std::atomic<bool> releasing{false};
  std::thread releaser([&] {
    std::this_thread::sleep_for(300ms);
    releasing = true;
    first.reset();
  });
  int waits = 0;
  {
    const FolderLock second("LockBoxNotFound.txt", [&] { ++waits; });
    EXPECT_TRUE(releasing) << "the second holder did not wait for the first";
    EXPECT_TRUE(LockFileThere());
  }
  releaser.join();
  EXPECT_GT(waits, 0);
  EXPECT_FALSE(LockFileThere()) << "the lock file stays when the folder is free";
}

TEST_F(FolderLockTest, AHolderGivesUpAfterItsPatienceNamingTheFolder) {
  const FolderLock first(GenericText(folder.Path() / "LockBoxFile.txt"), nullptr);
  const auto start = std::chrono::steady_clock::now();
  try {
    FolderLock second("LockBoxFile.txt", nullptr, 1s);
    ADD_FAILURE() << "the folder was locked twice";
  } catch (const Exception& failure) {
    // The folder as the system's full paths name it, which on Windows have their own separators.
    const std::string message = failure.what();
    const std::string name = GenericText(folder.Path().filename());
    EXPECT_TRUE(message.starts_with("Another run kept the folder \"")) << message;
    EXPECT_TRUE(message.ends_with(name +
                                  "\" locked for 1 second; this run replaced no file there. Run "
                                  "it again once the other run has finished"))
        << message;
  }
  EXPECT_GE(std::chrono::steady_clock::now() - start, 1s);
}

// A lock file that a run killed while holding it left behind locks nothing: the next run takes it
// over at once, and removes it when done.
TEST_F(FolderLockTest, ALockFileLeftBehindIsTakenOverAtOnce) {
  std::ofstream(folder.Path() / kFolderLockName) << "left";
  int waits = 0;
  {
    const FolderLock lock(
        "LockBoxFile.txt", [&] { ++waits; }, 0ms);
  }
  EXPECT_EQ(waits, 0);
  EXPECT_FALSE(LockFileThere());
}

// Folders are locked each on its own: a run writing elsewhere never waits.
TEST_F(FolderLockTest, AnotherFolderIsNotLocked) {
  std::filesystem::create_directory(folder.Path() / "other");
  const FolderLock here("LockBoxFile.txt", nullptr);
  int waits = 0;
  {
    const FolderLock there(
        "other/LockBoxFile.txt", [&] { ++waits; }, 0ms);
  }
  EXPECT_EQ(waits, 0);
}

}  // namespace
}  // namespace ostrivel::lookup
