// The lookup list is loaded before the lender file is opened: a list that fails to load leaves
// the lender file unread, however large. Counted by the bytes the process reads, which Linux keeps
// in /proc/self/io.

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include "lookup/errors/errors.h"
#include "lookup/lender_file/lender_table.h"
#include "lookup/run/lookup_run.h"
#include "lookup/tests/recording_window.h"
#include "lookup/tests/temp_folder.h"

namespace ostrivel::lookup {
namespace {

using testing::RecordingWindow;
using testing::TempFolder;

// The bytes this process has read from files and pipes so far.
std::uint64_t BytesRead() {
  std::ifstream io("/proc/self/io");
  std::string key;
  std::uint64_t value = 0;
  while (io >> key >> value) {
    if (key == "rchar:") return value;
  }
  ADD_FAILURE() << "no read count in /proc/self/io";
  return 0;
}

TEST(UnreadLenderFile, AListThatFailsToLoadLeavesTheLenderFileUnread) {
  TempFolder folder;
  // A UTF-8 file's text ends at its first U+0000, but every byte of it is read to be checked: here
  // 4 GB, nearly all of it a hole that takes no room on the disk.
  constexpr std::uint64_t kSize = std::uint64_t{4} << 30;
  folder.Write("lender.csv", "\xEF\xBB\xBFparcel,owner\r\n1,2\r\n");
  std::filesystem::resize_file(folder.Path() / "lender.csv", kSize);

  RecordingWindow window;
  window.dataPath = u"lender.csv";
  window.listPath = u"missing.txt";
  const std::uint64_t before = BytesRead();
  EXPECT_THROW(ProcessClick(window), EFOpenError);
  // Opened and scanned, the file would be read whole before the run ends.
  EXPECT_LT(BytesRead() - before, kSize / 16);
}

}  // namespace
}  // namespace ostrivel::lookup
