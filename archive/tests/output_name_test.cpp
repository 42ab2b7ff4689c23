// Entry names as places to write: the names that could leave the extraction folder, and the
// cutting of names at slashes and backslashes.

#include "archive/output_name.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace ostrivel::archive {
namespace {

// Two tables of names check IsUnsafeOutputName, which judges a name, and SplitOutputName, which
// cuts it into folders and a file. A name is unsafe when it starts with a slash or backslash, has
// a colon as its second character or has a part that is exactly "..". So "sub\\..\\table.csv" is
// refused although it would end up inside the folder, while "..table.csv" and "ab:c.csv" pass.
TEST(OutputNameTest, TellsNamesThatCouldLeaveTheExtractionFolder) {
  const struct {
    const char* name;
    bool unsafe;
  } cases[] = {
      {"table.csv", false},
      {"sub/table.csv", false},
      {"sub\\table.csv", false},
      {"sub/", false},
      {"..table.csv", false},
      {"sub/..table/x", false},
      {"table..", false},
      {"./table.csv", false},
      {"ab:c.csv", false},
      {"", false},
      {"../table.csv", true},
      {"..\\table.csv", true},
      {"sub/../../table.csv", true},
      {"sub\\..\\table.csv", true},
      {"sub/..", true},
      {"..", true},
      {"/table.csv", true},
      {"\\table.csv", true},
      {"C:table.csv", true},
      {"C:\\table.csv", true},
      {"a:b.csv", true},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(IsUnsafeOutputName(c.name), c.unsafe) << c.name;
  }
}

// Both separators cut alike, and a run of them counts as one: "a//b\\\\table.csv" gives a, b and
// no empty folder between. A trailing separator leaves the file part empty, which marks a folder
// entry.
TEST(OutputNameTest, CutsNamesAtSlashesAndBackslashes) {
  const struct {
    const char* name;
    std::vector<std::string> folders;
    const char* file;
  } cases[] = {
      {"table.csv", {}, "table.csv"},
      {"sub/table.csv", {"sub"}, "table.csv"},
      {"a\\b/c\\table.csv", {"a", "b", "c"}, "table.csv"},
      {"a//b\\\\table.csv", {"a", "b"}, "table.csv"},
      {"sub/", {"sub"}, ""},
      {"a\\b\\", {"a", "b"}, ""},
      {"", {}, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const OutputPath path = SplitOutputName(c.name);
    EXPECT_EQ(path.folders, c.folders);
    EXPECT_EQ(path.file, c.file);
  }
}

}  // namespace
}  // namespace ostrivel::archive
