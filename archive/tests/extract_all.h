// The fixture of the entry extraction tests: the entries of lender.zip extracted in order, each
// with the code expected for it.

#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "archive/zip_reader.h"
#include "archive_test_folder.h"

namespace ostrivel::archive::testing {

struct Extraction {
  const char* name;
  std::uint32_t code;
};

// An archive test that extracts the entries of lender.zip one after another.
class ExtractArchiveEntryTest : public ArchiveTest {
 protected:
  // Opens lender.zip and writes its entries in order under their own names, expecting the codes
  // listed for them.
  void ExtractAll(const std::vector<Extraction>& expected) {
    ArchiveHandle archive = OpenArchive(".", "lender.zip");
    ASSERT_TRUE(archive);
    for (std::size_t i = 0; i < expected.size(); ++i) {
      SCOPED_TRACE(expected[i].name);
      ArchiveEntry entry;
      ASSERT_EQ(GetArchiveEntry(*archive, static_cast<std::int32_t>(i), entry), kSuccess);
      EXPECT_EQ(entry.name, expected[i].name);
      EXPECT_EQ(ExtractArchiveEntry(*archive, entry.index, FileSystemName(entry)),
                expected[i].code);
    }
    ArchiveEntry entry;
    EXPECT_EQ(GetArchiveEntry(*archive, static_cast<std::int32_t>(expected.size()), entry),
              kNoEntry);
  }

  std::string Expected(const std::string& name) { return ReadFileBytes(top_ / "expected" / name); }
};

}  // namespace ostrivel::archive::testing
