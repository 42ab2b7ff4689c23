// Entries written out of an archive: stored and deflated data, folders, unsafe names, damaged
// streams and 8-bit or UTF-8 names.

#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "archive/zip_reader.h"
#include "archive_test_folder.h"
#include "extract_all.h"

namespace ostrivel::archive {
namespace {

using testing::ArchiveTest;
using testing::Contents;
using testing::ExtractArchiveEntryTest;
using testing::Extraction;
using testing::ExtractUnderOwnName;
using testing::FixedTimeZone;
using testing::kDosTimeInFixedZone;
using testing::ReadFileBytes;
using testing::WriteFileBytes;

// Python that keeps the content of each entry in ../expected/<name> as well.
constexpr const char* kKeepExpected = R"(
import os
os.makedirs("../expected", exist_ok=True)
def keep(name, data):
    open(os.path.join("../expected", name), "wb").write(data)
    return data
lines = "".join(f"{i},parcel {i * 7919 % 100003},{i % 97}.{i % 100:02}\n" for i in range(20000))
lines = lines.encode()
)";

TEST_F(ExtractArchiveEntryTest, WritesStoredAndDeflatedData) {
  RunPython(std::string(kKeepExpected) + R"(
import zipfile
with zipfile.ZipFile("lender.zip", "w") as z:
    z.writestr("deflated.csv", keep("deflated.csv", lines), zipfile.ZIP_DEFLATED)
    z.writestr("stored.csv", keep("stored.csv", lines), zipfile.ZIP_STORED)
    z.writestr("empty.csv", keep("empty.csv", b""), zipfile.ZIP_DEFLATED)
    z.writestr("one.csv", keep("one.csv", b"1"), zipfile.ZIP_STORED)
    z.writestr("binary.bin", keep("binary.bin", bytes(range(256)) * 300), zipfile.ZIP_DEFLATED)
)");
  ExtractAll({{"deflated.csv", kSuccess},
              {"stored.csv", kSuccess},
              {"empty.csv", kSuccess},
              {"one.csv", kSuccess},
              {"binary.bin", kSuccess}});
  for (const char* name : {"deflated.csv", "stored.csv", "empty.csv", "one.csv", "binary.bin"}) {
    SCOPED_TRACE(name);
    // An empty file and a missing one could look alike in their bytes, so empty.csv is proved by
    // its existence here.
    EXPECT_TRUE(std::filesystem::is_regular_file(work_ / name));
    EXPECT_EQ(ReadFileBytes(work_ / name), Expected(name));
  }
}

// The archive has no entries for the folders themselves: each must be made from the name of the
// file in it. A slash and a backslash both separate, and two in a row count as one, so
// a/b\c//d.csv ends up as a/b/c/d.csv.
TEST_F(ExtractArchiveEntryTest, CreatesTheFoldersOfNestedNames) {
  RunPython(R"(
import zipfile
with zipfile.ZipFile("lender.zip", "w", zipfile.ZIP_DEFLATED) as z:
    z.writestr("sub/inner/table.csv", "slashes")
    z.writestr("sub\\other\\table.csv", "backslashes")
    z.writestr("a/b\\c//d.csv", "both")
)");
  ExtractAll({{"sub/inner/table.csv", kSuccess},
              {"sub\\other\\table.csv", kSuccess},
              {"a/b\\c//d.csv", kSuccess}});
  EXPECT_EQ(ReadFileBytes(work_ / "sub/inner/table.csv"), "slashes");
  EXPECT_EQ(ReadFileBytes(work_ / "sub/other/table.csv"), "backslashes");
  EXPECT_EQ(ReadFileBytes(work_ / "a/b/c/d.csv"), "both");
}

// A folder is told by either of two signs: a separator at the end of the name, as in java/, or the
// directory attribute, as in marked, which has 0x10 and no separator. Unix archivers keep the file
// mode in the upper 16 bits, hence the shifts.
TEST_F(ExtractArchiveEntryTest, CreatesFolderEntriesWithOrWithoutDirectoryBits) {
  // Java's jar writes folder entries like "java/" with no attribute bits at all.
  RunPython(R"(
import rawzip
rawzip.write("lender.zip", [
    dict(name=b"dos/", external=0x10),
    dict(name=b"unix/", external=0o40755 << 16),
    dict(name=b"java/", external=0),
    dict(name=b"backslash\\", external=0),
    dict(name=b"marked", external=0x10),
    dict(name=b"deep/er/", external=0),
    dict(name=b"java/table.csv", data=b"in a folder", external=0o100644 << 16),
])
)");
  ExtractAll({{"dos/", kSuccess},
              {"unix/", kSuccess},
              {"java/", kSuccess},
              {"backslash\\", kSuccess},
              {"marked", kSuccess},
              {"deep/er/", kSuccess},
              {"java/table.csv", kSuccess}});
  // No other entry names deep, so deep/er/ has to make its parent folder too.
  for (const char* folder : {"dos", "unix", "java", "backslash", "marked", "deep/er"}) {
    EXPECT_TRUE(std::filesystem::is_directory(work_ / folder)) << folder;
  }
  EXPECT_EQ(ReadFileBytes(work_ / "java/table.csv"), "in a folder");
}

TEST_F(ExtractArchiveEntryTest, LeavesAnExistingFolderAsItIs) {
  std::filesystem::create_directory(work_ / "sub");
  WriteFileBytes(work_ / "sub/kept.csv", "kept");
  RunPython(R"(
import zipfile
with zipfile.ZipFile("lender.zip", "w") as z:
    z.mkdir("sub")
)");
  ExtractAll({{"sub/", kSuccess}});
  EXPECT_EQ(ReadFileBytes(work_ / "sub/kept.csv"), "kept");
}

TEST_F(ExtractArchiveEntryTest, ReplacesAFileButNotAFolderOfTheSameName) {
  // The earlier file has 10,000 bytes and the new one 3, so writing over it without cutting off
  // the old end would leave 9,997 letters behind and fail the comparison below.
  WriteFileBytes(work_ / "base.csv", std::string(10000, 'o'));
  std::filesystem::create_directory(work_ / "folder.csv");
  RunPython(R"(
import zipfile
with zipfile.ZipFile("lender.zip", "w") as z:
    z.writestr("base.csv", "new")
    z.writestr("folder.csv", "cannot be written")
    z.writestr("after.csv", "after")
)");
  // A result belongs to one entry: the failure at folder.csv must not keep after.csv from being
  // written.
  ExtractAll(
      {{"base.csv", kSuccess}, {"folder.csv", kCannotCreateOutput}, {"after.csv", kSuccess}});
  EXPECT_EQ(ReadFileBytes(work_ / "base.csv"), "new");
  EXPECT_TRUE(std::filesystem::is_directory(work_ / "folder.csv"));
  EXPECT_EQ(ReadFileBytes(work_ / "after.csv"), "after");
}

TEST_F(ExtractArchiveEntryTest, WritesNothingForUnsafeNamesAndGoesOn) {
  // The absolute names point into this test's own folder, so a wrong write would show below.
  RunPython(R"(
import os, zipfile
top = os.path.dirname(os.getcwd())
names = ["../up.csv", "sub/../../up.csv", "..\\up.csv", "sub\\..\\..\\up.csv", "sub/..",
         top + "/absolute.csv", top.replace("/", "\\") + "\\absolute.csv",
         "C:drive.csv", "C:\\drive.csv"]
with zipfile.ZipFile("lender.zip", "w") as z:
    for name in names:
        z.writestr(name, "unsafe")
    z.writestr("../folder/", "")
    z.writestr("after.csv", "after")
)");
  // Taken once the archive is written, so lender.zip belongs to it. It covers top_, the folder
  // above work_, because a name such as ../up.csv would land there.
  const std::set<std::string> before = Contents(top_);
  ArchiveHandle archive = OpenArchive(".", "lender.zip");
  ASSERT_TRUE(archive);
  // Indexes 0 to 9 are the nine names of the list and ../folder/ after them; after.csv is 10. A
  // name added to the list moves both numbers.
  for (std::int32_t index = 0; index < 10; ++index) {
    ArchiveEntry entry;
    ASSERT_EQ(GetArchiveEntry(*archive, index, entry), kSuccess);
    SCOPED_TRACE(entry.name);
    // An unsafe name is passed over with kSuccess rather than an error, so the code alone does not
    // tell a caller that a file was written; the folder contents do.
    EXPECT_EQ(ExtractArchiveEntry(*archive, index, FileSystemName(entry)), kSuccess);
    EXPECT_EQ(Contents(top_), before);
  }
  EXPECT_EQ(ExtractUnderOwnName(*archive, 10), kSuccess);
  std::set<std::string> after = before;
  after.insert("work/after.csv");
  EXPECT_EQ(Contents(top_), after);
}

// The usual way around a containment check: an entry that a Unix archiver marks as a symbolic link
// to a folder outside, then a file "through" it. The link is written as the plain file it is
// stored as (its target as text), so no later entry can reach outside through it.
TEST_F(ExtractArchiveEntryTest, AStoredSymbolicLinkLeadsNoLaterEntryOutside) {
  // create_system 3 says Unix, which makes the upper 16 bits of the attributes a file mode, here
  // that of a symbolic link. One link is relative and one absolute, since either could lead
  // outside.
  RunPython(R"(
import os, stat, zipfile
outside = os.path.join(os.path.dirname(os.getcwd()), "outside")
os.mkdir(outside)
with zipfile.ZipFile("lender.zip", "w") as z:
    for name, target in [("relative", "../outside"), ("absolute", outside)]:
        link = zipfile.ZipInfo(name)
        link.create_system = 3
        link.external_attr = (stat.S_IFLNK | 0o777) << 16
        z.writestr(link, target)
        z.writestr(name + "/evil.csv", "outside")
)");
  // relative is now a file, so relative/evil.csv would need a folder where that file stands.
  // Through a real link the path would have led into the folder outside.
  ExtractAll({{"relative", kSuccess},
              {"relative/evil.csv", kCannotCreateOutput},
              {"absolute", kSuccess},
              {"absolute/evil.csv", kCannotCreateOutput}});
  EXPECT_EQ(Contents(top_ / "outside"), std::set<std::string>{});
  EXPECT_TRUE(
      std::filesystem::is_regular_file(std::filesystem::symlink_status(work_ / "relative")));
  EXPECT_EQ(ReadFileBytes(work_ / "relative"), "../outside");
}

// The script ends by checking byte 6 of the archive, the low byte of the first local header's
// flags, for bit 3; without that bit the test would pass on an ordinary archive and prove nothing.
TEST_F(ExtractArchiveEntryTest, ReadsEntriesWithADataDescriptor) {
  // zipfile writing to a stream it cannot seek puts CRC-32 and sizes after the data (flag bit 3).
  RunPython(std::string(kKeepExpected) + R"(
import io, zipfile
class Unseekable(io.RawIOBase):
    def __init__(self, file):
        self.file = file
    def writable(self):
        return True
    def write(self, data):
        return self.file.write(data)
with open("lender.zip", "wb") as file:
    with zipfile.ZipFile(Unseekable(file), "w") as z:
        z.writestr("deflated.csv", keep("deflated.csv", lines), zipfile.ZIP_DEFLATED)
        z.writestr("stored.csv", keep("stored.csv", b"stored"), zipfile.ZIP_STORED)
assert open("lender.zip", "rb").read()[6] & 8
)");
  // The stored entry is the harder one: deflated data marks its own end, but stored bytes do not,
  // so their length has to come from a record elsewhere, such as the central directory.
  ExtractAll({{"deflated.csv", kSuccess}, {"stored.csv", kSuccess}});
  EXPECT_EQ(ReadFileBytes(work_ / "deflated.csv"), Expected("deflated.csv"));
  EXPECT_EQ(ReadFileBytes(work_ / "stored.csv"), "stored");
}

// The 10 bytes of the script line, 100 times over, put 1,000 bytes before the archive, whose
// recorded offsets still count from its own start. The reader has to add that shift, or it would
// look for the first header at offset 0, among the prepended lines.
TEST_F(ExtractArchiveEntryTest, ReadsEntriesBehindPrependedBytes) {
  RunPython(std::string(kKeepExpected) + R"(
import zipfile
with zipfile.ZipFile("plain.zip", "w") as z:
    z.writestr("deflated.csv", keep("deflated.csv", lines), zipfile.ZIP_DEFLATED)
    z.writestr("stored.csv", keep("stored.csv", b"stored"), zipfile.ZIP_STORED)
open("lender.zip", "wb").write(b"#!/bin/sh\n" * 100 + open("plain.zip", "rb").read())
)");
  ExtractAll({{"deflated.csv", kSuccess}, {"stored.csv", kSuccess}});
  EXPECT_EQ(ReadFileBytes(work_ / "deflated.csv"), Expected("deflated.csv"));
  EXPECT_EQ(ReadFileBytes(work_ / "stored.csv"), "stored");
}

TEST_F(ExtractArchiveEntryTest, EndsACorruptDeflateStreamWith400AndKeepsTheEarlierFile) {
  // After a full flush the stream is byte-aligned, so the next byte starts a block: 0x07 is a last
  // block of the reserved type 3, which inflate refuses.
  RunPython(std::string(kKeepExpected) + R"(
import rawzip, zlib
keep("good.csv", lines)
rawzip.write("lender.zip", [
    dict(name=b"cut.csv", data=lines + b"more",
         stream=rawzip.raw_deflate(lines, zlib.Z_FULL_FLUSH) + b"\x07" + bytes(100)),
    dict(name=b"garbage.csv", data=b"x" * 1000, stream=b"\xff" * 100),
    dict(name=b"good.csv", data=lines),
])
)");
  // cut.csv fails after pieces of it were written: none of them may show under its name.
  WriteFileBytes(work_ / "cut.csv", "earlier\n");
  // garbage.csv fails at once, as the three low bits of 0xff also announce a last block of type 3,
  // so failures before any data and after much of it are both covered. good.csv comes last to show
  // that neither harms the next entry.
  ExtractAll(
      {{"cut.csv", kCannotCopyData}, {"garbage.csv", kCannotCopyData}, {"good.csv", kSuccess}});
  EXPECT_EQ(ReadFileBytes(work_ / "cut.csv"), "earlier\n");
  EXPECT_EQ(ReadFileBytes(work_ / "good.csv"), Expected("good.csv"));
  EXPECT_EQ(Contents(work_), (std::set<std::string>{"lender.zip", "cut.csv", "good.csv"}));
}

TEST_F(ExtractArchiveEntryTest, FailsWith400OnACrcMismatchOrAReadFailure) {
  // Flipping one bit of the CRC-32 leaves the data readable, so only the comparison at its end can
  // fail. beyond.csv instead records 1,000,000 stored bytes in an archive far smaller than that,
  // so reading runs past the end of the file.
  RunPython(R"(
import rawzip, zlib
data = b"parcel,owner\n" * 1000
rawzip.write("lender.zip", [
    dict(name=b"deflated.csv", data=data, crc=zlib.crc32(data) ^ 1),
    dict(name=b"stored.csv", data=data, method=0, crc=zlib.crc32(data) ^ 1),
    dict(name=b"beyond.csv", data=data, method=0,
         local=dict(csize=10**6), central=dict(csize=10**6)),
])
)");
  WriteFileBytes(work_ / "stored.csv", "earlier\n");
  ExtractAll({{"deflated.csv", kCannotCopyData},
              {"stored.csv", kCannotCopyData},
              {"beyond.csv", kCannotCopyData}});
  EXPECT_EQ(ReadFileBytes(work_ / "stored.csv"), "earlier\n");
  EXPECT_EQ(Contents(work_), (std::set<std::string>{"lender.zip", "stored.csv"}));
}

TEST_F(ExtractArchiveEntryTest, WritesNoMoreThanTheRecordedSize) {
  RunPython(R"(
import rawzip, zlib
data = bytes(range(256)) * 400
rawzip.write("lender.zip", [
    dict(name=b"stored.csv", data=data, method=0, size=100, crc=zlib.crc32(data[:100])),
    dict(name=b"deflated.csv", data=data, size=100, crc=zlib.crc32(data[:100])),
    dict(name=b"whole crc.csv", data=data, size=100),
    dict(name=b"stream ends early.csv", data=data[:50], size=80),
    dict(name=b"early, other crc.csv", data=data[:50], size=80, crc=zlib.crc32(data[:50]) ^ 1),
])
)");
  // The recorded size caps the output, and the CRC must fit what was written, not the whole
  // stream: 100 of the 102,400 bytes pass with the CRC of those 100, and not with another. A
  // stream that ends early, with 50 bytes of 80, still passes if its CRC fits those 50.
  ExtractAll({{"stored.csv", kSuccess},
              {"deflated.csv", kSuccess},
              {"whole crc.csv", kCannotCopyData},
              {"stream ends early.csv", kSuccess},
              {"early, other crc.csv", kCannotCopyData}});
  std::string data;
  for (int i = 0; i < 256; ++i) data += static_cast<char>(i);
  EXPECT_EQ(ReadFileBytes(work_ / "stored.csv"), data.substr(0, 100));
  EXPECT_EQ(ReadFileBytes(work_ / "deflated.csv"), data.substr(0, 100));
  EXPECT_EQ(ReadFileBytes(work_ / "stream ends early.csv"), data.substr(0, 50));
  EXPECT_FALSE(std::filesystem::exists(work_ / "whole crc.csv"));
  EXPECT_FALSE(std::filesystem::exists(work_ / "early, other crc.csv"));
}

// A name is 8-bit text unless its entry declares it UTF-8: only then can it hold letters beyond
// the code page.
TEST_F(ExtractArchiveEntryTest, NamesFilesFromEightBitOrDeclaredUtf8Names) {
  RunPython(R"(
import rawzip
rawzip.write("lender.zip", [
    dict(name=b"caf\xe9.csv", data=b"windows-1252"),
    dict(name="\u0141\u00f3d\u017a.csv".encode("utf-8"), flags=0x800, data=b"utf-8"),
    dict(name="th\u00e9.csv".encode("utf-8"), data=b"utf-8, undeclared"),
    dict(name=b"dossier \xe9\\table.csv", data=b"in a folder"),
])
)");
  ExtractAll({{"caf\xe9.csv", kSuccess},
              {"Łódź.csv", kSuccess},
              {"th\xc3\xa9.csv", kSuccess},
              {"dossier \xe9\\table.csv", kSuccess}});
  EXPECT_EQ(ReadFileBytes(work_ / lookup::testing::PathFromUtf8("café.csv")), "windows-1252");
  EXPECT_EQ(ReadFileBytes(work_ / lookup::testing::PathFromUtf8("Łódź.csv")), "utf-8");
  // The undeclared bytes c3 a9 are read as Windows-1252, where they are the two characters Ã and
  // ©; in UTF-8 these are c3 83 and c2 a9. That the bytes would also decode as UTF-8 changes
  // nothing.
  EXPECT_EQ(ReadFileBytes(work_ / lookup::testing::PathFromUtf8("th\xc3\x83\xc2\xa9.csv")),
            "utf-8, undeclared");
  EXPECT_EQ(ReadFileBytes(work_ / lookup::testing::PathFromUtf8("dossier é/table.csv")),
            "in a folder");
}

TEST_F(ExtractArchiveEntryTest, WritesTheEntryAskedForUnderTheNameGiven) {
  RunPython(R"(
import zipfile
with zipfile.ZipFile("lender.zip", "w") as z:
    z.writestr("first.csv", "first")
    z.writestr("second.csv", "second")
)");
  ArchiveHandle archive = OpenArchive(".", "lender.zip");
  ASSERT_TRUE(archive);
  ArchiveEntry entry;
  // Entry 0 is looked at first so that extracting entry 1 has to move to it: the index decides,
  // not the entry last fetched.
  ASSERT_EQ(GetArchiveEntry(*archive, 0, entry), kSuccess);
  EXPECT_EQ(ExtractArchiveEntry(*archive, 1, "renamed.csv"), kSuccess);
  EXPECT_EQ(ReadFileBytes(work_ / "renamed.csv"), "second");
  // The archive has entries 0 and 1, so 2 is past the end: it fails like unreadable data and
  // leaves no empty missing.csv.
  EXPECT_EQ(ExtractArchiveEntry(*archive, 2, "missing.csv"), kCannotCopyData);
  EXPECT_FALSE(std::filesystem::exists(work_ / "missing.csv"));
}

}  // namespace
}  // namespace ostrivel::archive
