// Folders as only POSIX systems have them: a current directory that permissions keep from being
// entered again, one whose path is longer than Windows lets a current directory be, and a
// backslash that is a letter of a folder's name rather than a separator.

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

TEST(ExtractArchiveOnPosixTest, ACurrentDirectoryOfMoreThan2047BytesIsMadeCurrentAgain) {
  const TempFolder folder;
  const std::string level(200, 'd');
  for (int i = 0; i < 11; ++i) {
    fs::create_directory(level);
    fs::current_path(level);
  }
  const fs::path current = fs::current_path();
  ASSERT_GT(current.string().size(), 2047u);
  WriteZip(current / "lender/base.zip", {{"base.csv", "parcel,totaldue\r\n1,2\r\n"}});
  std::vector<std::string> extractedNames;
  EXPECT_EQ(ExtractArchive("base.zip", "lender/", extractedNames), "");
  EXPECT_EQ(fs::current_path(), current);
  EXPECT_EQ(folder.Read(current / "lender/base.csv"), "parcel,totaldue\r\n1,2\r\n");
}

TEST(ExtractArchiveOnPosixTest, AFolderWrittenWithABackslashIsNoFolderHere) {
  const TempFolder folder;
  WriteZip(folder.Path() / "lender/base.zip", {{"base.csv", "parcel,totaldue\r\n1,2\r\n"}});
  std::vector<std::string> extractedNames;
  EXPECT_EQ(ExtractArchive("base.zip", "lender\\", extractedNames),
            "Unable to extract files to lender\\ the path is invalid.");
  EXPECT_EQ(fs::current_path(), folder.Path());
  EXPECT_TRUE(extractedNames.empty());
  EXPECT_FALSE(fs::exists(folder.Path() / "lender/base.csv"));
}

}  // namespace
}  // namespace ostrivel::archive
