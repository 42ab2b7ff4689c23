#include "archive/output_name.h"

#include <gtest/gtest.h>

namespace ostrivel::archive {
namespace {

struct NameCase {
  const char* name;
  bool unsafe;
};

std::ostream& operator<<(std::ostream& out, const NameCase& c) { return out << c.name; }

class UnsafeOutputNameTest : public ::testing::TestWithParam<NameCase> {};

TEST_P(UnsafeOutputNameTest, TellsNamesThatLeaveTheExtractionFolder) {
  EXPECT_EQ(IsUnsafeOutputName(GetParam().name), GetParam().unsafe);
}

INSTANTIATE_TEST_SUITE_P(
    Names, UnsafeOutputNameTest,
    ::testing::Values(NameCase{"table.csv", false}, NameCase{"sub/table.csv", false},
                      NameCase{"sub\\table.csv", false}, NameCase{"sub/", false},
                      NameCase{"..table.csv", false}, NameCase{"sub/..table/x", false},
                      NameCase{"table..", false}, NameCase{"./table.csv", false},
                      NameCase{"ab:c.csv", false}, NameCase{"", false},
                      NameCase{"../table.csv", true}, NameCase{"..\\table.csv", true},
                      NameCase{"sub/../../table.csv", true}, NameCase{"sub\\..\\table.csv", true},
                      NameCase{"sub/..", true}, NameCase{"..", true}, NameCase{"/table.csv", true},
                      NameCase{"\\table.csv", true}, NameCase{"C:table.csv", true},
                      NameCase{"C:\\table.csv", true}, NameCase{"a:b.csv", true}));

struct SplitCase {
  const char* name;
  std::vector<std::string> folders;
  const char* file;
};

std::ostream& operator<<(std::ostream& out, const SplitCase& c) { return out << c.name; }

class SplitOutputNameTest : public ::testing::TestWithParam<SplitCase> {};

TEST_P(SplitOutputNameTest, CutsAtSlashesAndBackslashes) {
  const OutputPath path = SplitOutputName(GetParam().name);
  EXPECT_EQ(path.folders, GetParam().folders);
  EXPECT_EQ(path.file, GetParam().file);
}

INSTANTIATE_TEST_SUITE_P(
    Names, SplitOutputNameTest,
    ::testing::Values(SplitCase{"table.csv", {}, "table.csv"},
                      SplitCase{"sub/table.csv", {"sub"}, "table.csv"},
                      SplitCase{"a\\b/c\\table.csv", {"a", "b", "c"}, "table.csv"},
                      SplitCase{"a//b\\\\table.csv", {"a", "b"}, "table.csv"},
                      SplitCase{"sub/", {"sub"}, ""}, SplitCase{"a\\b\\", {"a", "b"}, ""},
                      SplitCase{"", {}, ""}));

}  // namespace
}  // namespace ostrivel::archive
