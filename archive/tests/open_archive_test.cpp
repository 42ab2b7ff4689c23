// Opening an archive: what is read as one and what is not, a name beyond the code page, and the
// extraction root fixed at opening.

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <set>
#include <string>

#include "archive/zip_reader.h"
#include "archive_test_folder.h"

namespace ostrivel::archive {
namespace {

using testing::ArchiveTest;
using testing::Contents;
using testing::ExtractUnderOwnName;
using testing::FetchEntries;
using testing::ReadFileBytes;

// Two entries, as the rows below expect of a readable lender.zip.
constexpr const char* kTwoEntries = R"(
import zipfile
with zipfile.ZipFile("archive.zip", "w", zipfile.ZIP_DEFLATED) as z:
    z.writestr("base.csv", "parcel,owner\n17,Smith\n")
    z.writestr("notes.txt", "stored " * 50, zipfile.ZIP_STORED)
)";

// What must be on disk after extracting the archive of kTwoEntries, by entry name. The text of
// notes.txt is built in a loop to match Python's "stored " * 50, which is 350 bytes.
const std::map<std::string, std::string> kTwoEntriesContent = {
    {"base.csv", "parcel,owner\n17,Smith\n"}, {"notes.txt", [] {
                                                 std::string text;
                                                 for (int i = 0; i < 50; ++i) text += "stored ";
                                                 return text;
                                               }()}};

// One way of making lender.zip, and whether OpenArchive must accept the result.
struct OpenCase {
  const char* what;
  // Python code that leaves lender.zip (or nothing of that name) in the work folder.
  std::string python;
  // When false, OpenArchive must return a null handle and the entries below are not looked at.
  bool readable;
  std::map<std::string, std::string> entries;
};

class OpenArchiveTest : public ArchiveTest {};

TEST_F(OpenArchiveTest, ReadsWhatIsAnArchiveAndNothingElse) {
  // The end record has 22 fixed bytes before its comment, so 65,513 bytes of comment make 65,535
  // in all and one more byte puts its start out of reach. In the rows with bytes ahead of the
  // archive, the recorded offsets count from the archive's own start, so the reader must work out
  // the shift, 1,000 or 10 bytes. The rows with end=dict(...) alter one field of the end record
  // each, and each alone is enough for a refusal.
  const OpenCase cases[] = {
      {"an archive of Python's zipfile", std::string(kTwoEntries) + R"(
import os
os.rename("archive.zip", "lender.zip")
)",
       true, kTwoEntriesContent},
      {"a comment of 65,513 bytes, the most the end record search reaches",
       std::string(kTwoEntries) + R"(
with zipfile.ZipFile("archive.zip", "a") as z:
    z.comment = b"c" * 65513
import os
os.rename("archive.zip", "lender.zip")
)",
       true, kTwoEntriesContent},
      {"a comment of 65,514 bytes",
       std::string(kTwoEntries) + R"(
with zipfile.ZipFile("archive.zip", "a") as z:
    z.comment = b"c" * 65514
import os
os.rename("archive.zip", "lender.zip")
)",
       false,
       {}},
      {"1,000 bytes ahead of the archive", std::string(kTwoEntries) + R"(
data = open("archive.zip", "rb").read()
open("lender.zip", "wb").write(b"MZ" + bytes(998) + data)
)",
       true, kTwoEntriesContent},
      {"ZIP64 records, by Info-ZIP's zip -fz",
       R"(
import os, subprocess
open("base.csv", "w").write("parcel,owner\n17,Smith\n")
subprocess.run(["zip", "-q", "-fz", "lender.zip", "base.csv"], check=True)
os.remove("base.csv")
assert b"PK\x06\x06" in open("lender.zip", "rb").read()
)",
       true,
       {{"base.csv", "parcel,owner\n17,Smith\n"}}},
      {"no entries, 10 bytes ahead",
       R"(
import zipfile
zipfile.ZipFile("empty.zip", "w").close()
open("lender.zip", "wb").write(bytes(10) + open("empty.zip", "rb").read())
)",
       true,
       {}},
      {"cut short, without its end record",
       std::string(kTwoEntries) + R"(
data = open("archive.zip", "rb").read()
open("lender.zip", "wb").write(data[:len(data) // 2])
)",
       false,
       {}},
      {"a file of 0 bytes", R"(open("lender.zip", "wb").close())", false, {}},
      {"a text file", R"(open("lender.zip", "w").write("parcel,owner\n17,Smith\n"))", false, {}},
      {"an end record of disk 1",
       R"(
import rawzip
rawzip.write("lender.zip", [dict(name=b"base.csv", data=b"x")], end=dict(disk=1))
)",
       false,
       {}},
      {"a central directory on disk 1",
       R"(
import rawzip
rawzip.write("lender.zip", [dict(name=b"base.csv", data=b"x")], end=dict(cd_disk=1))
)",
       false,
       {}},
      {"entry counts that disagree",
       R"(
import rawzip
rawzip.write("lender.zip", [dict(name=b"base.csv", data=b"x")], end=dict(disk_entries=2))
)",
       false,
       {}},
      {"a central directory running past the end record",
       R"(
import rawzip
rawzip.write("lender.zip", [dict(name=b"base.csv", data=b"x")], end=dict(cd_size=100))
)",
       false,
       {}},
      {"no file", "", false, {}},
      {"a folder",
       R"(
import os
os.mkdir("lender.zip")
)",
       false,
       {}},
  };
  for (const OpenCase& c : cases) {
    SCOPED_TRACE(c.what);
    // The work folder is left before it is deleted, since Windows does not remove a current
    // directory and POSIX would leave the process in a deleted one. Starting from an empty folder
    // keeps one row's files from satisfying the next row.
    std::filesystem::current_path(top_);
    std::filesystem::remove_all(work_);
    std::filesystem::create_directory(work_);
    std::filesystem::current_path(work_);
    RunPython(c.python);

    ArchiveHandle archive = OpenArchive(".", "lender.zip");
    // A wrong answer ends the whole test here; the next line then skips only the rows that were
    // rightly refused.
    ASSERT_EQ(archive != nullptr, c.readable);
    if (!archive) continue;
    std::uint32_t end = kSuccess;
    std::map<std::string, std::string> extracted;
    // FetchEntries runs once, before the first pass, so its ending code is complete even when the
    // archive has no entries and the body never runs.
    for (const ArchiveEntry& entry : FetchEntries(*archive, end)) {
      EXPECT_EQ(ExtractArchiveEntry(*archive, entry.index, FileSystemName(entry)), kSuccess);
      extracted[entry.name] = ReadFileBytes(work_ / entry.name);
    }
    EXPECT_EQ(end, kNoEntry);
    // Comparing whole maps catches missing and surplus entries as well as wrong bytes.
    EXPECT_EQ(extracted, c.entries);
  }
}

TEST_F(OpenArchiveTest, TakesANameWithLettersBeyondTheCodePage) {
  RunPython(std::string(kTwoEntries) + R"(
import os
os.rename("archive.zip", "\u0141\u00f3d\u017a.zip")
)");
  EXPECT_NE(OpenArchive(".", "Łódź.zip"), nullptr);
}

// The folder is resolved when the archive is opened: a relative one stays the folder it named then,
// wherever the current directory goes after.
TEST_F(OpenArchiveTest, ExtractsUnderTheFolderItIsOpenedIn) {
  RunPython(R"(
import zipfile
with zipfile.ZipFile("lender.zip", "w") as z:
    z.writestr("sub/base.csv", "parcel\n")
)");
  std::filesystem::current_path(top_);
  // "work" is relative to top_, the current directory at this moment. Resolving it later, after
  // the change to "elsewhere", would name a folder that does not exist.
  ArchiveHandle archive = OpenArchive("work", "lender.zip");
  ASSERT_TRUE(archive);
  std::filesystem::create_directory(top_ / "elsewhere");
  std::filesystem::current_path(top_ / "elsewhere");

  EXPECT_EQ(ExtractUnderOwnName(*archive, 0), kSuccess);
  EXPECT_EQ(ReadFileBytes(work_ / "sub/base.csv"), "parcel\n");
  // An extraction that followed the current directory would leave its files here. The full listing
  // below also shows that "sub" was created on the way and nothing else was.
  EXPECT_TRUE(Contents(top_ / "elsewhere").empty());
  EXPECT_EQ(Contents(top_), (std::set<std::string>{"elsewhere", "work", "work/lender.zip",
                                                   "work/sub", "work/sub/base.csv"}));
}

TEST_F(OpenArchiveTest, CloseArchiveEmptiesTheHandle) {
  RunPython(std::string(kTwoEntries));
  ArchiveHandle archive = OpenArchive(".", "archive.zip");
  ASSERT_TRUE(archive);
  CloseArchive(archive);
  EXPECT_EQ(archive, nullptr);
  // Closing a handle that is already empty must be harmless and leave it empty.
  CloseArchive(archive);
  EXPECT_EQ(archive, nullptr);
}

}  // namespace
}  // namespace ostrivel::archive
