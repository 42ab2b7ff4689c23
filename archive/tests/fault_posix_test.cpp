// An archive cut short while it is being extracted, as when the download that writes it is still
// running or has been stopped: the entries before the cut are extracted whole, the entry the cut
// falls into ends with 0x400 after what could be written, the archive is closed, and nothing else
// is left. A run on an archive cut short stops with its message and gives the window back usable.
// Only where a file open for reading may be cut short meanwhile: Windows lets others only read the
// archive while it is extracted.

#include <gtest/gtest.h>

#include <filesystem>
#include <iterator>
#include <set>
#include <string>

#include "archive/archive_step.h"
#include "archive/zip_reader.h"
#include "archive_test_folder.h"
#include "lookup/errors/errors.h"
#include "lookup/run/lookup_run.h"
#include "lookup/tests/lender_line.h"
#include "lookup/tests/recording_window.h"
#include "zip_writer.h"

namespace ostrivel::archive::testing {
namespace {

namespace fs = std::filesystem;

std::size_t OpenDescriptors() {
  return static_cast<std::size_t>(std::distance(fs::directory_iterator("/proc/self/fd"), {}));
}

// Lines enough for several pieces of 16,384 bytes, and not all alike, so that they deflate to
// several pieces as well.
std::string Table() {
  std::string table = "parcel,owner,totaldue\r\n";
  for (int i = 0; i < 8000; ++i) {
    table += "0123-" + std::to_string(i * 7919 % 100000) + ",Smith," + std::to_string(i % 997) +
             ".25\r\n";
  }
  return table;
}

class ArchiveCutOnPosixTest : public ArchiveTest {
 protected:
  // Writes base.zip with rawzip, whose local headers have no extra field: first.csv, stored, takes
  // 30 + 9 + 7 bytes, and table.csv's data starts 30 + 9 bytes after that.
  void WriteArchive(int tableMethod) {
    WriteFileBytes(top_ / "table.csv", Table());
    RunPython(
        "import rawzip\ntable = open('../table.csv', 'rb').read()\n"
        "rawzip.write('base.zip', [dict(name=b'first.csv', data=b'first\\r\\n', method=0), "
        "dict(name=b'table.csv', data=table, method=" +
        std::to_string(tableMethod) + "), dict(name=b'last.csv', data=b'last', method=0)])\n");
  }

  void CutArchive(std::uintmax_t size) { fs::resize_file(work_ / "base.zip", size); }

  std::size_t descriptors_ = OpenDescriptors();
};

TEST_F(ArchiveCutOnPosixTest, ACutBetweenEntriesEndsTheExtractionAtTheEntryAfterIt) {
  WriteArchive(0);
  ArchiveHandle archive = OpenArchive(".", "base.zip");
  ASSERT_TRUE(archive);
  EXPECT_EQ(ExtractUnderOwnName(*archive, 0), kSuccess);
  CutArchive(30 + 9 + 7);  // just after the data of first.csv

  ArchiveEntry entry;
  EXPECT_EQ(GetArchiveEntry(*archive, 1, entry), kDamagedEntry);
  CloseArchive(archive);
  EXPECT_EQ(OpenDescriptors(), descriptors_);
  EXPECT_EQ(ReadFileBytes(work_ / "first.csv"), "first\r\n");
  EXPECT_EQ(Contents(work_), (std::set<std::string>{"base.zip", "first.csv"}));
}

TEST_F(ArchiveCutOnPosixTest, ACutInsideAnEntryEndsItWith400AndKeepsTheEarlierTable) {
  const std::string table = Table();
  for (int method : {0, 8}) {
    SCOPED_TRACE(method == 0 ? "stored" : "deflated");
    for (const fs::directory_entry& item : fs::directory_iterator(work_)) fs::remove(item.path());
    WriteArchive(method);
    WriteFileBytes(work_ / "table.csv", "earlier\r\n");
    ArchiveHandle archive = OpenArchive(".", "base.zip");
    ASSERT_TRUE(archive);
    EXPECT_EQ(ExtractUnderOwnName(*archive, 0), kSuccess);
    ArchiveEntry entry;
    ASSERT_EQ(GetArchiveEntry(*archive, 1, entry), kSuccess);
    const std::uintmax_t dataStart = 30 + 9 + 7 + 30 + 9;
    CutArchive(dataStart + static_cast<std::uintmax_t>(entry.compressedSize) / 2);

    EXPECT_EQ(ExtractArchiveEntry(*archive, 1, FileSystemName(entry)), kCannotCopyData);
    CloseArchive(archive);
    EXPECT_EQ(OpenDescriptors(), descriptors_);
    // The table of an earlier extraction stays whole; nothing of the cut one shows.
    EXPECT_EQ(ReadFileBytes(work_ / "table.csv"), "earlier\r\n");
    EXPECT_EQ(Contents(work_), (std::set<std::string>{"base.zip", "first.csv", "table.csv"}));
  }
}

TEST_F(ArchiveCutOnPosixTest, ARunOnAnArchiveCutShortStopsAndLeavesTheWindowUsable) {
  const std::string lender =
      lookup::testing::LenderHeader() + lookup::testing::LenderLine("0777", "Doe", "10.25");
  WriteZip(top_ / "whole.zip", {{"base.csv", lender}, {"notes.txt", Table()}});
  fs::copy_file(top_ / "whole.zip", work_ / "base.zip");
  CutArchive(fs::file_size(work_ / "base.zip") / 2);

  lookup::testing::RecordingWindow window;
  window.dataPath = u"base.zip";
  window.list.SetText(u"0777\r\n");
  try {
    lookup::ProcessClick(window);
    ADD_FAILURE() << "no failure";
  } catch (const lookup::Exception& failure) {
    EXPECT_STREQ(failure.what(), "Unable to open base.zip as a ZIP archive.");
  }
  EXPECT_TRUE(window.processEnabled);
  EXPECT_EQ(window.statuses, std::vector<std::string>{"Unzipping..."});
  EXPECT_TRUE(window.messages.empty());
  EXPECT_EQ(OpenDescriptors(), descriptors_);
  EXPECT_EQ(Contents(work_), std::set<std::string>{"base.zip"});

  // Once the archive is whole, the same window runs it.
  fs::copy_file(top_ / "whole.zip", work_ / "base.zip", fs::copy_options::overwrite_existing);
  lookup::ProcessClick(window);
  EXPECT_EQ(window.messages.back().text, "Total: 10.25");
  EXPECT_EQ(ReadFileBytes(work_ / "LockBoxFile.txt"), "0777               10.25\r\n");
}

}  // namespace
}  // namespace ostrivel::archive::testing
