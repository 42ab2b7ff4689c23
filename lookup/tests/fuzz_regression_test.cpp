// Inputs on which the fuzz targets' checks found the program wrong, each kept as it was minimized,
// with what the rules give for it.

#include <gtest/gtest.h>

#include <string>

#include "lookup/tests/temp_folder.h"
#include "lookup/tests/whole_table.h"

namespace ostrivel::lookup {
namespace {

using testing::TempFolder;

TEST(FuzzRegression, AKeptPositionInsideASurrogatePairLeavesItsLowSurrogate) {
  // '"a,"' and U+1F600 twice: the first "," lies 3 code units into the line. The quoted field
  // ends before the two characters, and with no "," after them those 3 code units are dropped
  // from what follows the quote: the first character's two and the first of the second's. The
  // second's low surrogate is the last field.
  struct Case {
    const char* encoding;
    std::string bytes;
  };
  const Case cases[] = {
      {"UTF-8", "\xEF\xBB\xBF\"a,\"\xF0\x9F\x98\x80\xF0\x9F\x98\x80"},
      {"UTF-16", std::string("\xFF\xFE\"\0a\0,\0\"\0\x3D\xD8\x00\xDE\x3D\xD8\x00\xDE", 18)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.encoding);
    TempFolder folder;
    folder.Write("lender.csv", c.bytes);
    WholeTable table;
    table.LoadFromCSV(u"lender.csv", -1, -1);
    EXPECT_EQ(table.RowCount(), 1);
    EXPECT_EQ(table.Cells(0, 0), u"a,");
    EXPECT_EQ(table.Cells(1, 0), u"\xDE00");
    EXPECT_EQ(table.Cells(2, 0), u"");
  }
}

}  // namespace
}  // namespace ostrivel::lookup
