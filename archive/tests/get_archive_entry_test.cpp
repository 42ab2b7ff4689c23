// Fetching an entry: its record, attributes, name bytes and times, in any order, and the damaged
// or unsupported entries that are refused.

#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "archive/zip_reader.h"
#include "archive_test_folder.h"

namespace ostrivel::archive {
namespace {

using testing::ArchiveTest;
using testing::FetchEntries;
using testing::FixedTimeZone;
using testing::kDosTimeInFixedZone;
using testing::ReadFileBytes;

// Each test writes a lender.zip with a Python script, opens it through OpenArchive and checks what
// GetArchiveEntry says of its entries. FetchEntries gathers the whole list and hands back the code
// that ended it, while the tests of order and damage call GetArchiveEntry by index. Some archives
// come from zipfile or Info-ZIP's zip, and those with fields these tools would not write come from
// rawzip. Expected times are built from seconds by this helper, and the tests that compare DOS
// times hold a FixedTimeZone while they fetch.
FileTime At(std::int64_t seconds) { return FileTime(std::chrono::seconds(seconds)); }

class GetArchiveEntryTest : public ArchiveTest {};

TEST_F(GetArchiveEntryTest, FillsTheRecordFromTheCentralRecord) {
  RunPython(R"(
import zipfile
with zipfile.ZipFile("lender.zip", "w") as z:
    for name, method in (("base.csv", zipfile.ZIP_DEFLATED), ("notes.txt", zipfile.ZIP_STORED)):
        info = zipfile.ZipInfo(name, (2021, 3, 4, 5, 6, 8))
        info.external_attr = 0o100644 << 16
        z.writestr(info, b"parcel,owner\n" * 100, method)
    compressed = z.getinfo("base.csv").compress_size
open("../compressed.txt", "w").write(str(compressed))
)");
  // DOS times carry no time zone, so the zone must be fixed before the entries are fetched and
  // stay so until then; the object's destructor puts the previous TZ back.
  const FixedTimeZone zone;
  ArchiveHandle archive = OpenArchive(".", "lender.zip");
  ASSERT_TRUE(archive);
  // Starts as kSuccess so that the check for kNoEntry below can pass only if FetchEntries has
  // stored the ending code.
  std::uint32_t end = kSuccess;
  const std::vector<ArchiveEntry> entries = FetchEntries(*archive, end);
  EXPECT_EQ(end, kNoEntry);
  ASSERT_EQ(entries.size(), 2u);

  EXPECT_EQ(entries[0].index, 0);
  EXPECT_EQ(entries[0].name, "base.csv");
  // The mode 0644 lets the owner write and no DOS bit is set, so nothing is added to
  // kAttributeNormal.
  EXPECT_EQ(entries[0].attributes, kAttributeNormal);
  // The deflated size depends on the zlib in use, so Python's own figure is read back instead of a
  // constant. The script runs in the work folder, which is why it writes to "../compressed.txt"
  // for a file in top_.
  EXPECT_EQ(entries[0].compressedSize, std::stoll(ReadFileBytes(top_ / "compressed.txt")));
  // "parcel,owner\n" is 13 bytes, written 100 times. The stored entry further down has this same
  // figure for both of its sizes.
  EXPECT_EQ(entries[0].uncompressedSize, 1300);
  EXPECT_EQ(entries[0].modificationTime, At(kDosTimeInFixedZone));
  // The entry has no extended timestamp, so the access and creation times fall back to the DOS
  // time of the record.
  EXPECT_EQ(entries[0].accessTime, At(kDosTimeInFixedZone));
  EXPECT_EQ(entries[0].creationTime, At(kDosTimeInFixedZone));

  EXPECT_EQ(entries[1].index, 1);
  EXPECT_EQ(entries[1].name, "notes.txt");
  EXPECT_EQ(entries[1].compressedSize, 1300);
  EXPECT_EQ(entries[1].uncompressedSize, 1300);
}

TEST_F(GetArchiveEntryTest, FetchesAnyIndexInAnyOrderAndTellsTheEnd) {
  RunPython(R"(
import zipfile
with zipfile.ZipFile("lender.zip", "w") as z:
    for name in ("zero", "one", "two"):
        z.writestr(name, name)
)");
  ArchiveHandle archive = OpenArchive(".", "lender.zip");
  ASSERT_TRUE(archive);
  const char* names[] = {"zero", "one", "two"};
  // The order goes backwards, forwards and twice to the same index, so a fetch that depended on
  // where the last one stopped would return the wrong name.
  for (std::int32_t index : {2, 0, 1, 1, 2, 0}) {
    ArchiveEntry entry;
    ASSERT_EQ(GetArchiveEntry(*archive, index, entry), kSuccess);
    EXPECT_EQ(entry.name, names[index]);
    EXPECT_EQ(entry.index, index);
  }
  // Index 3 is the first one past three entries; the extremes catch arithmetic on the index that
  // overflows before the range check. A refused index must also leave the caller's record as it
  // was.
  for (std::int32_t index : {3, 4, -1, INT_MAX, INT_MIN}) {
    ArchiveEntry entry;
    entry.name = "untouched";
    EXPECT_EQ(GetArchiveEntry(*archive, index, entry), kNoEntry) << index;
    EXPECT_EQ(entry.name, "untouched");
  }
}

TEST_F(GetArchiveEntryTest, DerivesAttributesFromTheExternalAttributes) {
  // zipfile gives a file entry without attribute bits the mode 0600, so the raw writer writes
  // these.
  RunPython(R"(
import rawzip
rawzip.write("lender.zip", [dict(name=name, external=external) for name, external in [
    (b"file", 0o100644 << 16), (b"owner cannot write", 0o100444 << 16), (b"dos archive", 0x20),
    (b"dos read-only", 0o100644 << 16 | 0x01), (b"hidden", 0o100644 << 16 | 0x02),
    (b"system", 0o100644 << 16 | 0x04), (b"no bits", 0), (b"dos folder", 0x10),
    (b"unix folder", 0o40755 << 16), (b"slash/", 0), (b"backslash\\", 0),
    (b"all dos bits", 0o100644 << 16 | 0x37),
]])
)");
  // The rows agree on these rules: kAttributeArchive appears when the owner's write bit is missing
  // or DOS bit 0x01 is set, and bit 0x20 has no say in it. A mode of 0 lacks the write bit too, so
  // "no bits" gets it. A folder is told by bit 0x10, by the Unix folder mode or by a trailing
  // slash or backslash. For example, 0x37 holds 0x10, 0x04, 0x02 and 0x01, which give directory,
  // system, hidden and archive.
  const struct {
    const char* name;
    std::uint32_t attributes;
  } expected[] = {
      {"file", kAttributeNormal},
      {"owner cannot write", kAttributeNormal | kAttributeArchive},
      {"dos archive", kAttributeNormal | kAttributeArchive},
      {"dos read-only", kAttributeNormal | kAttributeArchive},
      {"hidden", kAttributeNormal | kAttributeHidden},
      {"system", kAttributeNormal | kAttributeSystem},
      {"no bits", kAttributeNormal | kAttributeArchive},
      {"dos folder", kAttributeNormal | kAttributeDirectory | kAttributeArchive},
      {"unix folder", kAttributeNormal | kAttributeDirectory},
      {"slash/", kAttributeNormal | kAttributeDirectory | kAttributeArchive},
      {"backslash\\", kAttributeNormal | kAttributeDirectory | kAttributeArchive},
      {"all dos bits", kAttributeNormal | kAttributeDirectory | kAttributeArchive |
                           kAttributeHidden | kAttributeSystem},
  };
  ArchiveHandle archive = OpenArchive(".", "lender.zip");
  ASSERT_TRUE(archive);
  std::uint32_t end = kSuccess;
  const std::vector<ArchiveEntry> entries = FetchEntries(*archive, end);
  // Has to stop the test on a mismatch, since the loop uses one index for both lists.
  ASSERT_EQ(entries.size(), std::size(expected));
  for (std::size_t i = 0; i < entries.size(); ++i) {
    SCOPED_TRACE(expected[i].name);
    EXPECT_EQ(entries[i].name, expected[i].name);
    EXPECT_EQ(entries[i].attributes, expected[i].attributes);
  }
}

TEST_F(GetArchiveEntryTest, KeepsTheNameBytesAsTheyAre) {
  RunPython(R"(
import rawzip
rawzip.write("lender.zip", [
    dict(name=b"caf\xe9.csv"),
    dict(name="caf\u00e9.csv".encode("utf-8"), flags=0x800),
    dict(name=b"n" * 255 + b".csv"),
    dict(name=b"base.csv\x00.exe"),
])
)");
  ArchiveHandle archive = OpenArchive(".", "lender.zip");
  ASSERT_TRUE(archive);
  std::uint32_t end = kSuccess;
  const std::vector<ArchiveEntry> entries = FetchEntries(*archive, end);
  EXPECT_EQ(end, kNoEntry);
  ASSERT_EQ(entries.size(), 4u);
  EXPECT_EQ(entries[0].name, "caf\xe9.csv");
  // The UTF-8 flag is not consulted: the two bytes of é stay two 8-bit characters.
  EXPECT_EQ(entries[1].name, "caf\xc3\xa9.csv");
  // At 255 + 4 = 259 bytes this name is still accepted; the name of 260 bytes in the damage cases
  // below is refused.
  EXPECT_EQ(entries[2].name, std::string(255, 'n') + ".csv");
  // The name ends at its first zero byte, so ".exe" is dropped.
  EXPECT_EQ(entries[3].name, "base.csv");
}

// One row of the damage test: a first entry that may be refused, and the code that fetching it
// must return.
struct DamageCase {
  const char* what;
  // A rawzip entry; lender.zip holds it and then a good entry.
  const char* entry;
  std::uint32_t code;
};

TEST_F(GetArchiveEntryTest, RefusesDamagedAndUnsupportedEntries) {
  // The local=dict(...) rows make the local header disagree with the central record, which must be
  // refused. The last two rows show the exception: with the data descriptor flag set, the local
  // CRC-32 is not held against the central one, so even a CRC of 1 passes.
  const DamageCase cases[] = {
      {"local CRC-32 differs", "dict(name=b't.csv', data=b'x' * 100, local=dict(crc=1))",
       kDamagedEntry},
      {"local compressed size differs", "dict(name=b't.csv', data=b'x' * 100, local=dict(csize=3))",
       kDamagedEntry},
      {"local uncompressed size differs",
       "dict(name=b't.csv', data=b'x' * 100, local=dict(usize=99))", kDamagedEntry},
      {"local method differs", "dict(name=b't.csv', data=b'x', method=0, local=dict(method=8))",
       kDamagedEntry},
      {"local name length differs", "dict(name=b't.csv', data=b'x', local=dict(namelen=4))",
       kDamagedEntry},
      {"no local header signature",
       "dict(name=b't.csv', data=b'x', local=dict(signature=0x04034B51))", kDamagedEntry},
      {"local extra field past the end of the archive",
       "dict(name=b't.csv', data=b'x', local=dict(extralen=0xFFFF))", kDamagedEntry},
      {"method 12", "dict(name=b't.csv', data=b'x' * 100, method=12)", kDamagedEntry},
      {"method 14", "dict(name=b't.csv', data=b'x' * 100, method=14)", kDamagedEntry},
      {"method 99", "dict(name=b't.csv', data=b'x' * 100, method=99)", kDamagedEntry},
      {"encrypted", "dict(name=b't.csv', data=b'x' * 100, flags=1)", kDamagedEntry},
      {"name of 260 bytes", "dict(name=b'n' * 256 + b'.csv', data=b'x')", kDamagedEntry},
      {"local CRC-32 and sizes in a data descriptor",
       "dict(name=b't.csv', data=b'x' * 100, descriptor=True)", kSuccess},
      {"local CRC-32 differs, data descriptor flag set",
       "dict(name=b't.csv', data=b'x' * 100, descriptor=True, local=dict(crc=1))", kSuccess},
  };
  for (const DamageCase& c : cases) {
    SCOPED_TRACE(c.what);
    // The row's text is pasted into a Python list as source code, so it must be a complete
    // dict(...) expression.
    RunPython(std::string("import rawzip\nrawzip.write('lender.zip', [") + c.entry +
              ", dict(name=b'after.csv', data=b'after')])\n");
    ArchiveHandle archive = OpenArchive(".", "lender.zip");
    ASSERT_TRUE(archive);
    ArchiveEntry entry;
    EXPECT_EQ(GetArchiveEntry(*archive, 0, entry), c.code);
    // A refused entry must not block its neighbour: the central directory is intact here, so index
    // 1 is still found, and index 2 is the plain end and not damage.
    ASSERT_EQ(GetArchiveEntry(*archive, 1, entry), kSuccess);
    EXPECT_EQ(entry.name, "after.csv");
    EXPECT_EQ(GetArchiveEntry(*archive, 2, entry), kNoEntry);
  }
}

// Central records vary in length and follow one another, so a record with a wrong signature gives
// no way to the next one. Index 2 is therefore reported as damaged although its own record is
// good, while index 3 lies past the three entries and stays kNoEntry.
TEST_F(GetArchiveEntryTest, ADamagedCentralRecordHidesTheEntriesBehindIt) {
  RunPython(R"(
import rawzip
rawzip.write("lender.zip", [
    dict(name=b"zero", data=b"0"),
    dict(name=b"one", data=b"1", central=dict(signature=0x02014B51)),
    dict(name=b"two", data=b"2"),
])
)");
  ArchiveHandle archive = OpenArchive(".", "lender.zip");
  ASSERT_TRUE(archive);
  ArchiveEntry entry;
  EXPECT_EQ(GetArchiveEntry(*archive, 0, entry), kSuccess);
  EXPECT_EQ(GetArchiveEntry(*archive, 1, entry), kDamagedEntry);
  EXPECT_EQ(GetArchiveEntry(*archive, 2, entry), kDamagedEntry);
  EXPECT_EQ(GetArchiveEntry(*archive, 3, entry), kNoEntry);
  // Going back to the first entry after the failures must work, so a failed walk may not leave the
  // archive unusable.
  ASSERT_EQ(GetArchiveEntry(*archive, 0, entry), kSuccess);
  EXPECT_EQ(entry.name, "zero");
}

// The extra field packed here is the header id 0x5455, a length of 5, a flag byte of 1 for
// "modification time only" and a 4-byte time. The DOS time in the same entry differs from it,
// which shows which source each time was taken from.
TEST_F(GetArchiveEntryTest, TakesTimesFromTheExtendedTimestamp) {
  RunPython(R"(
import os, struct, subprocess, zipfile
with zipfile.ZipFile("lender.zip", "w") as z:
    info = zipfile.ZipInfo("modified.csv", (2021, 3, 4, 5, 6, 8))
    info.extra = struct.pack("<HHBi", 0x5455, 5, 1, 1000000000)
    z.writestr(info, b"x")
open("infozip.csv", "w").write("x")
os.utime("infozip.csv", (1100000000, 1200000000))
subprocess.run(["zip", "-q", "lender.zip", "infozip.csv"], check=True)
)");
  const FixedTimeZone zone;
  ArchiveHandle archive = OpenArchive(".", "lender.zip");
  ASSERT_TRUE(archive);
  ArchiveEntry entry;
  ASSERT_EQ(GetArchiveEntry(*archive, 0, entry), kSuccess);
  EXPECT_EQ(entry.modificationTime, At(1000000000));
  // Times the field does not hold are filled from the DOS time.
  EXPECT_EQ(entry.accessTime, At(kDosTimeInFixedZone));
  EXPECT_EQ(entry.creationTime, At(kDosTimeInFixedZone));

  // Info-ZIP's zip records the modification and access times, and no creation time.
  ASSERT_EQ(GetArchiveEntry(*archive, 1, entry), kSuccess);
  EXPECT_EQ(entry.name, "infozip.csv");
  // os.utime takes the access time first, so 1200000000 is the modification time. In Info-ZIP's
  // layout the central copy of the field holds the modification time alone, so the access time has
  // to come from the local header.
  EXPECT_EQ(entry.modificationTime, At(1200000000));
  EXPECT_EQ(entry.accessTime, At(1100000000));
}

}  // namespace
}  // namespace ostrivel::archive
