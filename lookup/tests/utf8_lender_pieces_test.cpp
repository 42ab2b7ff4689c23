// A UTF-8 lender file is checked piece by piece as it is read: a character cut by the end of a
// piece is checked whole, and so is what the next piece holds right after it.

#include <gtest/gtest.h>

#include <string>

#include "lookup/tests/temp_folder.h"
#include "lookup/tests/whole_table.h"

namespace ostrivel::lookup {
namespace {

using testing::TempFolder;

// The text after the byte-order mark is read a megabyte at a time.
constexpr std::size_t kPiece = 1 << 20;

// A regression case: "é" cut after its first byte with a four-byte character right behind it was
// taken for malformed, and the file failed to load.
TEST(Utf8LenderPieces, ACharacterCutByAPieceAndOneRightAfterItLoad) {
  std::string text = "parcel,name\r\n";
  while (text.size() + 100 < kPiece) text += "0123-456,plain\r\n";
  text += "7,";
  text.append(kPiece - 1 - text.size(), 'a');
  text += "\xC3\xA9\xF0\x9F\x98\x80\r\n";
  TempFolder folder;
  folder.Write("lender.csv", "\xEF\xBB\xBF" + text);
  WholeTable table;
  table.LoadFromCSV(u"lender.csv", -1, -1);
  const std::u16string name = table.Cells(1, table.RowCount() - 1);
  EXPECT_TRUE(name.ends_with(u"a\u00e9\U0001F600"));
}

}  // namespace
}  // namespace ostrivel::lookup
