// An archive read or seek that fails while an entry is fetched: the entry is damaged, never read
// with a field that was not read.

#include <gtest/gtest.h>

#include <string>

#include "archive/zip_reader.h"
#include "lookup/tests/failing_file_calls.h"
#include "lookup/tests/temp_folder.h"
#include "zip_writer.h"

namespace ostrivel::archive {
namespace {

using lookup::FileCallFaults;
using lookup::testing::FailingFileCalls;
using lookup::testing::TempFolder;

// Fault injection found minizip taking a failed read of a record's field for a good one: the entry
// came out nameless, and might have come out under another name.
TEST(FailingReadTest, AnEntryWhoseRecordCannotBeReadIsDamaged) {
  TempFolder folder;
  testing::WriteZip(folder.Path() / "lender.zip", {{"lender.csv", "parcel,owner\r\n1,Smith\r\n"}});
  // Fetches the entry with the archive's call `failing` failing, counted from the fetch on, and
  // tells how many calls the fetch made.
  auto fetch = [](std::uint64_t failing, ArchiveEntry& entry, std::uint64_t& calls) {
    ArchiveHandle archive = OpenArchive(".", "lender.zip");
    EXPECT_TRUE(archive);
    FileCallFaults faults;
    faults.first = faults.last = failing;
    FailingFileCalls failingCall(faults);
    const std::uint32_t fetched = GetArchiveEntry(*archive, 0, entry);
    calls = lookup::FileCallsCounted();
    return fetched;
  };
  ArchiveEntry whole;
  std::uint64_t calls = 0;
  ASSERT_EQ(fetch(0, whole, calls), kSuccess);
  ASSERT_GT(calls, 0u);
  for (std::uint64_t failing = 1; failing <= calls; ++failing) {
    SCOPED_TRACE("call " + std::to_string(failing) + " of " + std::to_string(calls));
    ArchiveEntry entry;
    std::uint64_t made = 0;
    EXPECT_EQ(fetch(failing, entry, made), kDamagedEntry) << "fetched as " << entry.name;
  }
}

}  // namespace
}  // namespace ostrivel::archive
