// The system's own texts and paths as the open and create messages give them on Windows.

#include <gtest/gtest.h>
#include <windows.h>

#include <set>
#include <string>

#include "lookup/errors/system_error.h"
#include "lookup/platform/full_path.h"
#include "lookup/tests/temp_folder.h"

namespace ostrivel::lookup {
namespace {

// The system's texts end in a period and a line break, which the messages leave out; Windows and
// Wine word some of them differently.
TEST(SystemErrorTextOnWindowsTest, GivesTheSystemsTextWithoutItsEnding) {
  struct Case {
    DWORD error;
    std::set<std::string> texts;  // as Windows or Wine words it
  };
  const Case cases[] = {
      {ERROR_FILE_NOT_FOUND, {"The system cannot find the file specified", "File not found"}},
      {ERROR_PATH_NOT_FOUND, {"The system cannot find the path specified", "Path not found"}},
      {ERROR_ACCESS_DENIED, {"Access is denied", "Access denied"}},
      {ERROR_SHARING_VIOLATION,
       {"The process cannot access the file because it is being used by another process",
        "Sharing violation"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.error);
    EXPECT_TRUE(c.texts.contains(SystemErrorText(static_cast<int>(c.error))))
        << SystemErrorText(static_cast<int>(c.error));
  }
  // An error the system has no text for is still named.
  const std::string unknown = SystemErrorText(0x2BADBEEF);
  EXPECT_FALSE(unknown.empty());
  EXPECT_EQ(unknown.find_first_of("\r\n"), std::string::npos);
}

TEST(SystemErrorTextOnWindowsTest, TellsTheErrorOfTheLastFailedCall) {
  EXPECT_EQ(GetFileAttributesW(L"ostrivel-no-such-file"), INVALID_FILE_ATTRIBUTES);
  EXPECT_EQ(LastSystemError(), ERROR_FILE_NOT_FOUND);
}

// Names resolve as the system's file calls resolve them: against the current directory, or the
// root of its drive, with slashes made backslashes and "." and ".." taken out.
TEST(FullPathOnWindowsTest, ResolvesAsTheSystemDoes) {
  const testing::TempFolder folder;
  const std::string here = folder.PathText();
  const std::string drive = here.substr(0, 2);
  struct Case {
    std::string name;
    std::string full;
  };
  const Case cases[] = {
      {"lender.csv", here + "\\lender.csv"},
      {"a/b\\c.csv", here + "\\a\\b\\c.csv"},
      {"a/../b/./c.csv", here + "\\b\\c.csv"},
      {"\\root.csv", drive + "\\root.csv"},
      {"Łódź/lender.csv", here + "\\Łódź\\lender.csv"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(FullPath(c.name), c.full);
  }
}

}  // namespace
}  // namespace ostrivel::lookup
