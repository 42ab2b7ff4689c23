// The lender table as a whole-file load fills it: cells, removals and the text's faults.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include "lookup/errors/errors.h"
#include "lookup/tests/system_texts.h"
#include "lookup/tests/temp_folder.h"
#include "lookup/tests/whole_table.h"
#include "lookup/text/utf_text.h"

namespace ostrivel::lookup {
namespace {

using Rows = std::vector<std::vector<std::string>>;
using testing::TempFolder;

// Every row of the table, each cut after its last cell that holds text.
Rows CellsOf(const WholeTable& table) {
  // Comparing trimmed rows frees the expected values from the column count, which stays at five or
  // more for narrow files. Blank cells before the last text are kept, so {"", "c"} still shows an
  // empty first field.
  Rows rows;
  for (std::int32_t row = 0; row < table.RowCount(); ++row) {
    std::vector<std::string> cells;
    for (std::int32_t col = 0; col < table.ColCount(); ++col) {
      // Cells takes the column first and the row second, the reverse of how the result is indexed.
      cells.push_back(ToUtf8(table.Cells(col, row)));
    }
    while (!cells.empty() && cells.back().empty()) cells.pop_back();
    // A row without text is pushed as {} and not skipped, so the result also checks RowCount: an
    // empty line in the file must show up as {}.
    rows.push_back(cells);
  }
  return rows;
}

// Loads the bytes from a file of their own: the table reads its last file again when asked for a
// cell, so a file it holds is never written over.
void Load(WholeTable& table, const TempFolder& folder, std::string_view bytes) {
  // The count runs on across all tests of the process, so a second Load into the same folder gets
  // a new name and leaves the file of the first one untouched.
  static int files = 0;
  std::string name = "lender" + std::to_string(++files) + ".csv";
  folder.Write(name, bytes);
  // The name is relative, so the test's TempFolder must still be the current directory. With -1
  // for both limits, no line is left out at either end.
  table.LoadFromCSV(FromUtf8(name), -1, -1);
}

struct LoadCase {
  // Becomes the test's name once other characters are replaced by '_', so two cases must still
  // differ after that.
  const char* what;
  std::string bytes;
  Rows rows;
};

// Each case runs on a table of its own, because a load leaves the cells it does not reach and an
// earlier case would show through.
class LoadingTest : public ::testing::TestWithParam<LoadCase> {};

TEST_P(LoadingTest, GivesTheRowsAndCells) {
  TempFolder folder;
  WholeTable table;
  Load(table, folder, GetParam().bytes);
  EXPECT_EQ(CellsOf(table), GetParam().rows);
}

// Writes the low byte of each unit first: U+20AC becomes AC 20. Without the mark, "ab,c" starts 61
// 00, and the load is expected to stop at that zero byte and give just "a".
std::string Utf16LittleEndian(std::u16string_view text, bool mark) {
  std::string bytes = mark ? "\xFF\xFE" : "";
  for (char16_t unit : text) {
    bytes += static_cast<char>(unit & 0xFF);
    bytes += static_cast<char>(unit >> 8);
  }
  return bytes;
}

// A line with an open quote takes in the lines after it, joined by CR LF, as long as one line is
// left over. So 5" pipe,10 swallows x,1 and gives the field "10\r\nx", while y,2 stays a row. With
// the quoted record in the last two lines nothing is joined, and it stays split. The U+0000 case
// passes its length, 12, because a plain literal would end at the zero.
INSTANTIATE_TEST_SUITE_P(
    LenderFiles, LoadingTest,
    ::testing::Values(
        LoadCase{"quoted field with a comma",
                 "parcel,owner,addr,totaldue\r\n0123-456,\"Smith, John\",1 Main St,1532.10\r\n",
                 {{"parcel", "owner", "addr", "totaldue"},
                  {"0123-456", "Smith, John", "1 Main St", "1532.10"}}},
        LoadCase{"semicolons", "a;b;c\n1;2;3", {{"a", "b", "c"}, {"1", "2", "3"}}},
        LoadCase{"tie goes to the earlier candidate", "a,b;c\n1,2;3", {{"a", "b;c"}, {"1", "2;3"}}},
        LoadCase{
            "apostrophe left open", "name,amt\nO'Brien,5", {{"name", "amt"}, {"O'Brien", "5"}}},
        LoadCase{"third pass", "a,b,c\n1,2", {{"a", "b", "c"}, {"1", "2"}}},
        LoadCase{"one line", "a|b|c", {{"a", "b", "c"}}},
        LoadCase{"no candidate", "abc\ndef", {{"abc"}, {"def"}}},
        LoadCase{"empty line, final break", "a,b\r\n\r\nc,d\r\n", {{"a", "b"}, {}, {"c", "d"}}},
        LoadCase{"trailing delimiter", "a,b,\nx,y,", {{"a", "b"}, {"x", "y"}}},
        LoadCase{"leading blanks go, trailing stay", " a , b\n1,2", {{"a ", "b"}, {"1", "2"}}},
        LoadCase{"a last field of blanks keeps one", "a,   \n1,2", {{"a", " "}, {"1", "2"}}},
        LoadCase{
            "text after a closing quote dropped", "  \"x,y\" ,z\n1,2", {{"x,y", "z"}, {"1", "2"}}},
        LoadCase{"doubled quotes",
                 "\"He said \"\"hi\"\"\",2\n1,2",
                 {{"He said \"hi\"", "2"}, {"1", "2"}}},
        LoadCase{"quoted field over two lines",
                 "h1,h2\n\"a\nb\",1\nx,2\n",
                 {{"h1", "h2"}, {"a\r\nb", "1"}, {"x", "2"}}},
        LoadCase{"a record in the last two lines stays split",
                 "h1,h2\n\"a\nb\",1",
                 {{"h1", "h2"}, {"a"}, {"b\"", "1"}}},
        LoadCase{"inch marks take in lines until one is left",
                 "item,size,qty\n5\" pipe,10\nx,1\ny,2",
                 {{"item", "size", "qty"}, {"5\" pipe", "10\r\nx", "1"}, {"y", "2"}}},
        LoadCase{"LF CR is two line ends", "a,b\n\rc,d", {{"a", "b"}, {}, {"c", "d"}}},
        LoadCase{"vertical tab", "a,b\vc\n1,2", {{"a", "b\r\nc"}, {"1", "2"}}},
        LoadCase{"quote in an unquoted field stays", "a,b\"c\n1,2", {{"a", "b\"c"}, {"1", "2"}}},
        LoadCase{
            "no closing quote: empty field, then the rest", "h,i\n\"ab,c", {{"h", "i"}, {"", "c"}}},
        LoadCase{"UTF-8 mark", "\xEF\xBB\xBFparcel,x\n1,\xC3\xA9", {{"parcel", "x"}, {"1", "é"}}},
        LoadCase{"Windows-1252", "caf\xE9,x\n1,\x80", {{"café", "x"}, {"1", "€"}}},
        LoadCase{"UTF-16 with its mark",
                 Utf16LittleEndian(u"a,b\r\nc,\u20AC", true),
                 {{"a", "b"}, {"c", "€"}}},
        LoadCase{"UTF-16 without a mark ends at the first zero byte",
                 Utf16LittleEndian(u"ab,c", false),
                 {{"a"}}},
        LoadCase{
            "text ends at U+0000", std::string("a,b\nc,d\0e,f\n", 12), {{"a", "b"}, {"c", "d"}}}),
    [](const auto& info) {
      std::string name = info.param.what;
      // GoogleTest takes only letters, digits and underscores here, so "UTF-8 mark" becomes
      // UTF_8_mark. The cast matters because isalnum is undefined for negative char values.
      for (char& c : name) c = std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
      return name;
    });

TEST(LenderTable, StartsWithTenRowsAndFiveEmptyColumns) {
  WholeTable table;
  EXPECT_EQ(table.RowCount(), 10);
  EXPECT_EQ(table.ColCount(), 5);
  EXPECT_EQ(table.Cells(4, 9), u"");
}

TEST(LenderTable, ALoadSetsTheRowCountAndNeverLowersTheColumnCount) {
  TempFolder folder;
  WholeTable table;
  Load(table, folder, "a,b,c\n1,2,3\n4,5,6\n7,8,9\n");
  EXPECT_EQ(table.RowCount(), 4);
  EXPECT_EQ(table.ColCount(), 5);

  // The widest line sets the width, not the header: seven headers over a row of eight fields give
  // eight columns.
  Load(table, folder, "a,b,c,d,e,f,g\n1,2,3,4,5,6,7,8\n");
  EXPECT_EQ(table.RowCount(), 2);
  EXPECT_EQ(table.ColCount(), 8);

  Load(table, folder, "x,y\n");
  EXPECT_EQ(table.ColCount(), 8);
}

TEST(LenderTable, ALoadWritesOnlyTheCellsItsFieldsReach) {
  TempFolder folder;
  WholeTable table;
  Load(table, folder, "parcel,owner,totaldue\n1,2,3\n4,5,6\n");
  Load(table, folder, "p,q\n7\n");
  // The line "7" reaches column 0 only, so "2" and "3" stay from the first load, and "totaldue"
  // stays in the header, where ColumnByHeader still finds it.
  EXPECT_EQ(CellsOf(table), (Rows{{"p", "q", "totaldue"}, {"7", "2", "3"}}));
  EXPECT_EQ(table.ColumnByHeader(u"totaldue"), 2);

  // Rows beyond the smaller load come back when a larger one does not overwrite them.
  Load(table, folder, "a\nb\nc\n");
  // Row 2 was out of sight while the table had two rows. It returns with "5" and "6" from the
  // first file, and only its first cell is new.
  EXPECT_EQ(CellsOf(table), (Rows{{"a", "q", "totaldue"}, {"b", "2", "3"}, {"c", "5", "6"}}));
}

// Zero bytes are no failure and leave even the row count alone, unlike a file that holds only a
// byte order mark, which fails as empty.
TEST(LenderTable, AFileOfZeroBytesChangesNothing) {
  TempFolder folder;
  WholeTable table;
  Load(table, folder, "a,b\n1,2\n");
  Load(table, folder, "");
  EXPECT_EQ(CellsOf(table), (Rows{{"a", "b"}, {"1", "2"}}));
}

TEST(LenderTable, FailedLoadsKeepTheTableAndSayWhy) {
  TempFolder folder;
  WholeTable table;
  Load(table, folder, "a,b\n1,2\n");
  struct Case {
    std::string bytes;
    std::string message;
  };
  // FF can never occur in UTF-8, and the single byte after the UTF-16 mark is half a code unit.
  // The literals are split because a hex escape would otherwise take in the letters "a" and "b" as
  // further digits.
  const Case cases[] = {
      {"\xEF\xBB\xBF"
       "ab\xFF",
       "No mapping for the Unicode character exists in the target "
       "multi-byte code page"},
      {"\xFF\xFE"
       "a",
       "No mapping for the Unicode character exists in the target multi-byte "
       "code page"},
      {"\xEF\xBB\xBF", "File is empty"},
      {"\xFE\xFF", "File is empty"},
      {std::string("\0a,b", 4), "File is empty"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.message);
    // Writing over bad.csv in each round is harmless: a failed load leaves the table on its
    // earlier file, from which the check below reads its cells.
    folder.Write("bad.csv", c.bytes);
    try {
      table.LoadFromCSV(u"bad.csv", -1, -1);
      ADD_FAILURE() << "no failure";
    } catch (const Exception& failure) {
      EXPECT_EQ(failure.what(), c.message);
    }
    EXPECT_EQ(CellsOf(table), (Rows{{"a", "b"}, {"1", "2"}}));
  }
}

TEST(LenderTable, AFileThatCannotBeOpenedNamesItsFullPath) {
  TempFolder folder;
  WholeTable table;
  std::string full = folder.FullPath("missing.csv");
  EXPECT_THROW(
      {
        try {
          table.LoadFromCSV(u"missing.csv", -1, -1);
        } catch (const EFOpenError& failure) {
          EXPECT_EQ(failure.what(),
                    "Cannot open file \"" + full + "\". " + testing::MissingFileText());
          // Rethrown so that the outer EXPECT_THROW sees the type; the inner handler is there only
          // to compare the message.
          throw;
        }
      },
      EFOpenError);
  std::filesystem::create_directory(folder.Path() / "folder.csv");
  EXPECT_THROW(table.LoadFromCSV(u"folder.csv", -1, -1), EFOpenError);
}

TEST(LenderTable, MaxRowsAndIgnoreRowsLimitTheLines) {
  TempFolder folder;
  folder.Write("lender.csv", "h1,h2\n1,2\n3,4\n5,6\n");
  WholeTable table;
  // The limit counts the header line too: 2 gives the header and one row. Skipping works the same
  // way, so ignoring 2 lines makes "3,4" row 0.
  table.LoadFromCSV(u"lender.csv", 2, -1);
  EXPECT_EQ(CellsOf(table), (Rows{{"h1", "h2"}, {"1", "2"}}));
  WholeTable skipped;
  skipped.LoadFromCSV(u"lender.csv", -1, 2);
  EXPECT_EQ(CellsOf(skipped), (Rows{{"3", "4"}, {"5", "6"}}));
}

TEST(LenderTable, ColumnByHeaderComparesRowZeroExactly) {
  TempFolder folder;
  struct Case {
    const char* header;
    std::int32_t column;
  };
  // Case and trailing blanks count, but the load has already dropped the blank before " owner", so
  // that one matches. Of two equal headers the first wins.
  const Case cases[] = {{"Owner,x", -1},      {"parcel, owner,x", 1}, {"parcel,owner ,x", -1},
                        {"a,owner,owner", 1}, {"owner", 0},           {"ownerx,y", -1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.header);
    // A fresh table for each header: in a shared one, "ownerx,y" would leave the "owner" that
    // "a,owner,owner" put in column 2, and the answer would be 2 instead of -1.
    WholeTable table;
    Load(table, folder, std::string(c.header) + "\n1,2,3\n");
    EXPECT_EQ(table.ColumnByHeader(u"owner"), c.column);
  }
}

// Each field carries its original column number, so a shifted cell shows where it came from:
// Line(3, "w") is "w0,w1,w2" and a line feed.
std::string Line(int fields, const std::string& prefix) {
  std::string line;
  for (int i = 0; i < fields; ++i) line += (i ? "," : "") + prefix + std::to_string(i);
  return line + "\n";
}

TEST(LenderTable, RemoveColsShiftsTheRestLeftAndKeepsTheRowCount) {
  TempFolder folder;
  WholeTable ten;
  Load(ten, folder, Line(10, "h") + Line(10, "v"));
  // Only 8 columns lie from column 2 on, so a count of 15 removes those and is no failure.
  ten.RemoveCols(2, 15);
  EXPECT_EQ(ten.ColCount(), 2);
  EXPECT_EQ(ten.RowCount(), 2);
  EXPECT_EQ(CellsOf(ten), (Rows{{"h0", "h1"}, {"v0", "v1"}}));

  WholeTable twenty;
  Load(twenty, folder, Line(20, "h") + Line(20, "v"));
  // Columns 2 to 16 go, so h17 moves to column 2 and h18 to column 3. Fifteen is also the owner
  // column plus the 14 after it in LenderLine.
  twenty.RemoveCols(2, 15);
  EXPECT_EQ(twenty.ColCount(), 5);
  EXPECT_EQ(CellsOf(twenty),
            (Rows{{"h0", "h1", "h17", "h18", "h19"}, {"v0", "v1", "v17", "v18", "v19"}}));
  EXPECT_EQ(twenty.ColumnByHeader(u"h18"), 3);

  WholeTable five;
  Load(five, folder, Line(5, "h"));
  // Even when the range covers every column, one empty column remains.
  five.RemoveCols(0, 15);
  EXPECT_EQ(five.ColCount(), 1);
  EXPECT_EQ(CellsOf(five), (Rows{{}}));
}

// ColumnByHeader gives -1 for a header it does not find. Passed on to RemoveCols, that must fail
// before any column is touched.
TEST(LenderTable, RemoveColsAtMinusOneFailsAndChangesNothing) {
  TempFolder folder;
  WholeTable table;
  Load(table, folder, "a,b,c\n1,2,3\n");
  try {
    table.RemoveCols(-1, 15);
    ADD_FAILURE() << "no failure";
  } catch (const EListError& failure) {
    EXPECT_STREQ(failure.what(), "List index out of bounds (-1)");
  }
  EXPECT_EQ(table.ColCount(), 5);
  EXPECT_EQ(CellsOf(table), (Rows{{"a", "b", "c"}, {"1", "2", "3"}}));
}

// Row 1 is the empty line, where column -1 reads as empty text, so a caller cannot count on a
// failure to notice a missing column.
TEST(LenderTable, ANegativeColumnFailsOnlyInARowThatHoldsText) {
  TempFolder folder;
  WholeTable table;
  Load(table, folder, "a,b\n\n1,2\n");
  EXPECT_THROW(table.Cells(-1, 0), EListError);
  EXPECT_EQ(table.Cells(-1, 1), u"");
}

TEST(LenderTable, ClearEmptiesEveryCellAndKeepsTheSize) {
  TempFolder folder;
  WholeTable table;
  Load(table, folder, Line(20, "h") + Line(20, "v") + Line(3, "w"));
  table.RemoveCols(1, 15);
  table.Clear();
  EXPECT_EQ(table.RowCount(), 3);
  EXPECT_EQ(table.ColCount(), 5);
  EXPECT_EQ(CellsOf(table), (Rows{{}, {}, {}}));
  // Nothing of the cleared file comes back with a smaller one.
  Load(table, folder, "x\n");
  // Without Clear, row 0 would still show h16 to h19 after the "x", since those are the cells
  // RemoveCols had left beside column 0.
  EXPECT_EQ(CellsOf(table), (Rows{{"x"}}));
}

TEST(LenderTable, AFileChangedAfterTheLoadIsNotReadAsIfItWereTheSame) {
  // The table reads cells back from its file; one written over since the load would give cells
  // the load never saw, so reading stops with a message instead.
  TempFolder folder;
  auto file = folder.Write("lender.csv", "a,b\n1,2\n3,4\n");
  WholeTable table;
  table.LoadFromCSV(u"lender.csv", -1, -1);
  EXPECT_EQ(table.Cells(0, 1), u"1");
  // The new text is as long as the old one, 12 bytes, so the file's size does not give the change
  // away.
  folder.Write("lender.csv", "a,b\n5,6\n7,8\n");
  // Both writes may fall within one tick of the file system's clock; moving the time on by 5
  // seconds makes the difference certain.
  std::filesystem::last_write_time(
      file, std::filesystem::last_write_time(file) + std::chrono::seconds(5));
  try {
    // Asks for row 2, which has not been read yet, unlike row 1 above.
    table.Cells(0, 2);
    ADD_FAILURE() << "no failure";
  } catch (const Exception& failure) {
    EXPECT_EQ(failure.what(),
              "The lender file \"" + file.string() + "\" changed while it was being read");
  }
}

}  // namespace
}  // namespace ostrivel::lookup
