// A double quote that is never closed makes one record of every line after it. Such a file must
// load in time linear in its size: these files are large enough that a cost in the square of the
// record's length runs past the time limit these tests are registered with. Other hostile lines
// (all quotes, quoted fields that never close, very many columns) run under the same limit.

#include <gtest/gtest.h>

#include <string>

#include "fuzz/plain_lender_table.h"
#include "fuzz/plain_run.h"
#include "lookup/errors/errors.h"
#include "lookup/run/lookup_run.h"
#include "lookup/tests/recording_window.h"
#include "lookup/tests/temp_folder.h"
#include "lookup/tests/whole_table.h"
#include "lookup/text/ansi_text.h"
#include "lookup/text/utf_text.h"

namespace ostrivel::lookup {
namespace {

using testing::RecordingWindow;
using testing::TempFolder;

enum class Encoding { Ansi, Utf8, Utf16 };

struct Swallowing {
  const char* name;
  Encoding encoding;
  bool fromHeader;  // else from a row further down
};

std::ostream& operator<<(std::ostream& out, const Swallowing& file) { return out << file.name; }

// A header with "owner", 14 more columns and "totaldue", then a few hundred thousand short rows,
// some with quoted fields, whose pairs of quotes keep the record open. The stray quote opens the
// header's "owner", or the owner of the third row.
std::string SwallowingText(bool fromHeader) {
  std::string text = fromHeader ? "parcel,\"owner" : "parcel,owner";
  for (int column = 2; column < 16; ++column) text += ",c" + std::to_string(column);
  text += ",totaldue,caf\xE9\r\n";
  text += "1,\"Doe, J\",x,x,x,x,x,x,x,x,x,x,x,x,x,x,5.25,n\r\n";
  if (!fromHeader) text += "2,\"stray,x,x,x,x,x,x,x,x,x,x,x,x,x,x,7,n\r\n";
  // More than the 4 MB the scan reads at a time, so that the record is carried from one piece of
  // the file to the next.
  for (int line = 0; line < 300000; ++line) {
    text += line % 7 ? "c,dddddddddddd\r\n" : "c,\"x, y\",3\r\n";
  }
  return text;
}

std::string Encoded(const std::string& ansi, Encoding encoding) {
  switch (encoding) {
    case Encoding::Ansi:
      return ansi;
    case Encoding::Utf8:
      return "\xEF\xBB\xBF" + ToUtf8(FromAnsi(ansi));
    case Encoding::Utf16:
      break;
  }
  std::string bytes = "\xFF\xFE";
  for (char16_t unit : FromAnsi(ansi)) {
    bytes += static_cast<char>(unit & 0xFF);
    bytes += static_cast<char>(unit >> 8);
  }
  return bytes;
}

class SwallowedRecord : public ::testing::TestWithParam<Swallowing> {
 protected:
  void SetUp() override {
    bytes_ = Encoded(SwallowingText(GetParam().fromHeader), GetParam().encoding);
    folder_.Write("lender.csv", bytes_);
    ASSERT_EQ(plain_.LoadFromBytes(bytes_), fuzz::PlainLenderTable::Load::Loaded);
  }

  TempFolder folder_;
  std::string bytes_;
  fuzz::PlainLenderTable plain_;
};

TEST_P(SwallowedRecord, LoadsLikeThePlainReadingOfTheRules) {
  WholeTable table;
  table.LoadFromCSV(u"lender.csv", -1, -1);
  ASSERT_EQ(table.RowCount(), plain_.RowCount());
  ASSERT_EQ(table.ColCount(), plain_.ColCount());
  ASSERT_GT(table.ColCount(), 300000);  // the record did swallow the rows
  for (std::int32_t row = 0; row < table.RowCount(); ++row) {
    for (std::int32_t col = 0; col < table.ColCount(); ++col) {
      ASSERT_EQ(table.Cells(col, row), plain_.Cell(col, row))
          << "row " << row << ", column " << col;
    }
  }
  EXPECT_EQ(table.ColumnByHeader(u"totaldue"), plain_.ColumnByHeader(u"totaldue"));
  EXPECT_EQ(table.ColumnByHeader(u"absent"), -1);
}

TEST_P(SwallowedRecord, RunsToTheReportsAPlainScanGives) {
  RecordingWindow window;
  window.dataPath = u"lender.csv";
  const std::u16string list = u"1\r\n2\r\nc\r\nx\r\n";
  window.list.SetText(list);
  const fuzz::PlainRun expected = fuzz::PlainRunOf(bytes_, list);
  if (!expected.failure.empty()) {
    // The quote took in "owner" itself: the run fails as it does for any table without it.
    EXPECT_THROW(ProcessClick(window), EListError);
    EXPECT_EQ(expected.failure, "List index out of bounds (-1)");
    return;
  }
  ProcessClick(window);
  EXPECT_EQ(folder_.Read("LockBoxFile.txt"), expected.found);
  EXPECT_EQ(folder_.Read("LockBoxNotFound.txt"), expected.notFound);
}

INSTANTIATE_TEST_SUITE_P(AnyEncoding, SwallowedRecord,
                         ::testing::Values(Swallowing{"HeaderAnsi", Encoding::Ansi, true},
                                           Swallowing{"HeaderUtf8", Encoding::Utf8, true},
                                           Swallowing{"HeaderUtf16", Encoding::Utf16, true},
                                           Swallowing{"RowAnsi", Encoding::Ansi, false},
                                           Swallowing{"RowUtf8", Encoding::Utf8, false},
                                           Swallowing{"RowUtf16", Encoding::Utf16, false}),
                         [](const ::testing::TestParamInfo<Swallowing>& info) {
                           return info.param.name;
                         });

// Other lines that cost the square of their length when read naively, under the same limit.
TEST(LenderTable, HostileLinesLoadInBoundedTime) {
  TempFolder folder;
  WholeTable table;
  // A line of nothing but quotes, a line of quoted fields that never close, and very many columns.
  std::string quotes(200001, '"');
  std::string unclosed = "h,i\n";
  for (int i = 0; i < 50000; ++i) unclosed += "\"a,\"\"";
  unclosed += "x\n";
  std::string columns;
  for (int i = 0; i < 100000; ++i) columns += (i ? ",c" : "c") + std::to_string(i);
  int files = 0;
  for (const std::string& bytes : {quotes + "\n" + quotes + "\nz\n", unclosed, columns + "\n"}) {
    const std::string name = "hostile" + std::to_string(++files) + ".csv";
    folder.Write(name, bytes);
    table.LoadFromCSV(FromUtf8(name), -1, -1);
    EXPECT_GE(table.RowCount(), 1);
    std::string scratch;
    for (std::int32_t row = 0; row < table.RowCount(); ++row) {
      table.CellUtf8(table.ColCount() - 1, row, scratch);
    }
  }
  EXPECT_EQ(table.ColCount(), 100000);
}

}  // namespace
}  // namespace ostrivel::lookup
