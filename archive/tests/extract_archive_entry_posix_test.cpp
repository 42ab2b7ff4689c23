// Extraction where POSIX file systems differ: symbolic links, named pipes, a disk that fills up,
// and file times as stat reports them.

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <set>
#include <string>

#include "archive/zip_reader.h"
#include "extract_all.h"
#include "lookup/tests/small_disk.h"

namespace ostrivel::archive {
namespace {

using lookup::testing::SmallDisk;
using testing::Contents;
using testing::ExtractUnderOwnName;
using testing::FixedTimeZone;
using testing::kDosTimeInFixedZone;
using testing::ReadFileBytes;
using testing::WriteFileBytes;

class ExtractArchiveEntryOnPosixTest : public testing::ExtractArchiveEntryTest {};

TEST_F(ExtractArchiveEntryOnPosixTest, NeverWritesOverTheOpenArchive) {
  RunPython(R"(
import zipfile
with zipfile.ZipFile("lender.zip", "w") as z:
    for name in ["lender.zip", "./lender.zip", "hard.zip", "soft.zip", "here/lender.zip"]:
        z.writestr(name, "not an archive")
    z.writestr("base.csv", "parcel\n")
)");
  std::filesystem::create_hard_link(work_ / "lender.zip", work_ / "hard.zip");
  std::filesystem::create_symlink("lender.zip", work_ / "soft.zip");
  std::filesystem::create_directory_symlink(".", work_ / "here");
  const std::string archiveBytes = ReadFileBytes(work_ / "lender.zip");

  ExtractAll({{"lender.zip", kCannotCreateOutput},
              {"./lender.zip", kCannotCreateOutput},
              {"hard.zip", kCannotCreateOutput},
              {"soft.zip", kCannotCreateOutput},
              {"here/lender.zip", kCannotCreateOutput},
              {"base.csv", kSuccess}});
  EXPECT_EQ(ReadFileBytes(work_ / "lender.zip"), archiveBytes);
  EXPECT_EQ(ReadFileBytes(work_ / "base.csv"), "parcel\n");
}

TEST_F(ExtractArchiveEntryOnPosixTest, StaysInsideTheExtractionFolderAcrossSymbolicLinks) {
  std::filesystem::create_directory(top_ / "outside");
  WriteFileBytes(top_ / "outside/target.csv", "kept");
  std::filesystem::create_directory_symlink(top_ / "outside", work_ / "absolute");
  std::filesystem::create_directory_symlink("../outside", work_ / "relative");
  std::filesystem::create_directory(work_ / "sub");
  std::filesystem::create_directory_symlink("sub", work_ / "inside");
  std::filesystem::create_symlink("../outside/target.csv", work_ / "link.csv");
  std::filesystem::create_symlink("../outside/new.csv", work_ / "dangling.csv");
  RunPython(R"(
import zipfile
with zipfile.ZipFile("lender.zip", "w") as z:
    for name in ["absolute/target.csv", "relative/target.csv", "relative\\new.csv",
                 "absolute/new/table.csv", "link.csv", "dangling.csv"]:
        z.writestr(name, "outside")
    z.mkdir("absolute/folder")
    z.writestr("inside/table.csv", "inside")
)");
  ExtractAll({{"absolute/target.csv", kCannotCreateOutput},
              {"relative/target.csv", kCannotCreateOutput},
              {"relative\\new.csv", kCannotCreateOutput},
              {"absolute/new/table.csv", kCannotCreateOutput},
              {"link.csv", kCannotCreateOutput},
              {"dangling.csv", kCannotCreateOutput},
              {"absolute/folder/", kSuccess},
              {"inside/table.csv", kSuccess}});
  EXPECT_EQ(Contents(top_ / "outside"), std::set<std::string>{"target.csv"});
  EXPECT_EQ(ReadFileBytes(top_ / "outside/target.csv"), "kept");
  EXPECT_EQ(ReadFileBytes(work_ / "sub/table.csv"), "inside");
}

TEST_F(ExtractArchiveEntryOnPosixTest, FailsWith400OnAFullDiskAndKeepsTheEarlierFile) {
  RunPython(R"(
import zipfile
with zipfile.ZipFile("lender.zip", "w") as z:
    z.writestr("full.csv", "parcel\\n" * 20000, zipfile.ZIP_DEFLATED)
    z.writestr("after.csv", "after")
)");
  const std::filesystem::path disk = work_ / "disk";
  SmallDisk small(disk, 64 * 1024);
  WriteFileBytes(disk / "full.csv", "earlier\n");
  ArchiveHandle archive = OpenArchive(disk.string(), "../lender.zip");
  ASSERT_TRUE(archive);
  EXPECT_EQ(ExtractUnderOwnName(*archive, 0), kCannotCopyData);
  EXPECT_EQ(ExtractUnderOwnName(*archive, 1), kSuccess);
  CloseArchive(archive);
  EXPECT_EQ(ReadFileBytes(disk / "full.csv"), "earlier\n");
  EXPECT_EQ(Contents(disk), (std::set<std::string>{"full.csv", "after.csv"}));
}

TEST_F(ExtractArchiveEntryOnPosixTest, RefusesAPipeOfTheOutputNameInsteadOfWaitingForAReader) {
  ASSERT_EQ(mkfifo((work_ / "pipe.csv").c_str(), 0666), 0);
  RunPython(R"(
import zipfile
with zipfile.ZipFile("lender.zip", "w") as z:
    z.writestr("pipe.csv", "parcel\n")
)");
  ExtractAll({{"pipe.csv", kCannotCreateOutput}});
}

TEST_F(ExtractArchiveEntryOnPosixTest, SetsTheFileTimesFromTheEntry) {
  RunPython(R"(
import struct, zipfile
with zipfile.ZipFile("lender.zip", "w") as z:
    info = zipfile.ZipInfo("stamped.csv", (2021, 3, 4, 5, 6, 8))
    info.extra = struct.pack("<HHBi", 0x5455, 5, 1, 1000000000)
    z.writestr(info, b"x")
    z.writestr(zipfile.ZipInfo("dos.csv", (2021, 3, 4, 5, 6, 8)), b"x")
)");
  const FixedTimeZone zone;
  ExtractAll({{"stamped.csv", kSuccess}, {"dos.csv", kSuccess}});
  struct stat status;
  ASSERT_EQ(stat((work_ / "stamped.csv").c_str(), &status), 0);
  EXPECT_EQ(status.st_mtim.tv_sec, 1000000000);
  EXPECT_EQ(status.st_mtim.tv_nsec, 0);
  EXPECT_EQ(status.st_atim.tv_sec, kDosTimeInFixedZone);
  ASSERT_EQ(stat((work_ / "dos.csv").c_str(), &status), 0);
  EXPECT_EQ(status.st_mtim.tv_sec, kDosTimeInFixedZone);
  EXPECT_EQ(status.st_atim.tv_sec, kDosTimeInFixedZone);
}

}  // namespace
}  // namespace ostrivel::archive
