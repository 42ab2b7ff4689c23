// A current directory that POSIX permissions keep from being entered again.

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "archive/extract_archive.h"
#include "lookup/tests/temp_folder.h"
#include "zip_writer.h"

namespace ostrivel::archive {
namespace {

namespace fs = std::filesystem;
using lookup::testing::TempFolder;
using testing::WriteZip;

// A current directory that could not be entered again is not left at all: nothing is extracted.
TEST(ExtractArchiveOnPosixTest, ACurrentDirectoryThatCannotBeEnteredAgainIsNotLeft) {
  if (geteuid() == 0) GTEST_SKIP() << "running as root, every folder may be entered";
  const TempFolder folder;
  std::vector<std::string> extractedNames;
  WriteZip(folder.Path() / "lender/base.zip", {{"base.csv", "parcel,totaldue\r\n1,2\r\n"}});
  fs::create_directory("locked");
  fs::current_path("locked");
  fs::permissions(folder.Path() / "locked", fs::perms::none);
  EXPECT_EQ(ExtractArchive("base.zip", (folder.Path() / "lender/").string(), extractedNames),
            "Unable to get the current working directory.");
  EXPECT_EQ(fs::current_path(), folder.Path() / "locked");
  fs::permissions(folder.Path() / "locked", fs::perms::owner_all);
  EXPECT_FALSE(fs::exists(folder.Path() / "lender/base.csv"));
}

}  // namespace
}  // namespace ostrivel::archive
