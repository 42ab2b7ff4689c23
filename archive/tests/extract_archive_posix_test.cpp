// Folders as only POSIX systems have them: permissions that keep a folder from being gone through,
// a current directory whose path is longer than Windows lets a current directory be, and a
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

// Permissions bind only a user other than root.
class ExtractArchivePermissionsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (geteuid() == 0) GTEST_SKIP() << "running as root, every folder may be entered";
    WriteZip(folder_.Path() / "lender/base.zip", {{"base.csv", "parcel,totaldue\r\n1,2\r\n"}});
  }

  void TearDown() override {
    for (const auto& item : fs::directory_iterator(folder_.Path())) {
      fs::permissions(item.path(), fs::perms::owner_all);
    }
  }

  const TempFolder folder_;
  std::vector<std::string> extractedNames_;
};

// The current directory is never left, so one that could not be entered again stops nothing.
TEST_F(ExtractArchivePermissionsTest, ACurrentDirectoryThatCannotBeEnteredAgainStaysCurrent) {
  fs::create_directory("locked");
  fs::current_path("locked");
  fs::permissions(folder_.Path() / "locked", fs::perms::none);
  EXPECT_EQ(ExtractArchive("base.zip", (folder_.Path() / "lender/").string(), extractedNames_), "");
  EXPECT_EQ(fs::current_path(), folder_.Path() / "locked");
  EXPECT_EQ(folder_.Read(folder_.Path() / "lender/base.csv"), "parcel,totaldue\r\n1,2\r\n");
}

// Entering a folder asks only for the right to go through it: without it the folder is invalid,
// with it alone the archive is read and only writing its entries fails.
TEST_F(ExtractArchivePermissionsTest, ADestinationIsInvalidWhenItMayNotBeGoneThrough) {
  struct Case {
    fs::perms permissions;
    const char* message;
  };
  const Case cases[] = {
      {fs::perms::none, "Unable to extract files to lender/ the path is invalid."},
      {fs::perms::owner_read | fs::perms::owner_write,
       "Unable to extract files to lender/ the path is invalid."},
      {fs::perms::owner_exec, "Unable to extract: base.csv from base.zip 200"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.permissions));
    fs::permissions(folder_.Path() / "lender", c.permissions);
    extractedNames_.clear();
    EXPECT_EQ(ExtractArchive("base.zip", "lender/", extractedNames_), c.message);
    EXPECT_EQ(fs::current_path(), folder_.Path());
    EXPECT_TRUE(extractedNames_.empty());
    fs::permissions(folder_.Path() / "lender", fs::perms::owner_all);
    EXPECT_FALSE(fs::exists(folder_.Path() / "lender/base.csv"));
  }
}

TEST(ExtractArchiveOnPosixTest, ACurrentDirectoryOfMoreThan2047BytesStaysCurrent) {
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
