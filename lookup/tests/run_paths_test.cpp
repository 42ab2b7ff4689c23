// Every run takes the one search, also for the tables whose key is not simply the file's first
// field, and fails with the fault that a whole load would meet first: the file's text, then its
// header, then the lines. Named cases, then many random files against the plain run.

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "fuzz/plain_run.h"
#include "fuzz/plain_text.h"
#include "lookup/errors/errors.h"
#include "lookup/lender_file/lender_table.h"
#include "lookup/reports/report_list.h"
#include "lookup/reports/report_text.h"
#include "lookup/run/lookup_run.h"
#include "lookup/tests/recording_window.h"
#include "lookup/tests/temp_folder.h"
#include "lookup/tests/two_part_scans.h"
#include "lookup/tests/utf16_bytes.h"
#include "lookup/text/utf_text.h"

namespace ostrivel::lookup {
namespace {

using testing::RecordingWindow;
using testing::TempFolder;
using testing::TwoPartScans;

constexpr char kUtf8Mark[] = "\xEF\xBB\xBF";
constexpr char kNotUtf8[] = "\xC3\x28";
constexpr char kEncodingFault[] =
    "No mapping for the Unicode character exists in the target multi-byte code page";
constexpr char kIndexFault[] = "List index out of bounds (-1)";

// How a run ended: its failure's message, or its reports and the total box.
struct Ending {
  std::string failure;
  std::string found, notFound, total;
};

Ending RunOn(const TempFolder& folder, const std::string& lender, const std::u16string& list) {
  folder.Write("lender.csv", lender);
  RecordingWindow window;
  window.dataPath = u"lender.csv";
  window.list.SetText(list);
  std::filesystem::remove(folder.Path() / "LockBoxFile.txt");
  std::filesystem::remove(folder.Path() / "LockBoxNotFound.txt");
  Ending ending;
  try {
    ProcessClick(window);
  } catch (const Exception& e) {
    ending.failure = e.what();
    return ending;
  }
  ending.found = folder.Read("LockBoxFile.txt");
  ending.notFound = folder.Read("LockBoxNotFound.txt");
  ending.total = window.messages.at(0).text;
  return ending;
}

Ending PlainEnding(const std::string& lender, const std::u16string& list) {
  const fuzz::PlainRun plain = fuzz::PlainRunOf(lender, list);
  if (!plain.failure.empty()) return {plain.failure, {}, {}, {}};
  return {{}, plain.found, plain.notFound, ToUtf8(TotalText(plain.total))};
}

void ExpectSameEnding(const Ending& ending, const Ending& expected) {
  EXPECT_EQ(ending.failure, expected.failure);
  EXPECT_EQ(ending.found, expected.found);
  EXPECT_EQ(ending.notFound, expected.notFound);
  EXPECT_EQ(ending.total, expected.total);
}

// A header of `columns` columns c0, c1, ..., with the named ones at their places.
std::string Header(int columns, int owner, int totalDue) {
  std::string header;
  for (int column = 0; column < columns; ++column) {
    if (column > 0) header += ',';
    header += column == owner      ? "owner"
              : column == totalDue ? "totaldue"
                                   : "c" + std::to_string(column);
  }
  return header + "\r\n";
}

// A row of `columns` fields: `key` at `keyAt`, `due` at `dueAt`, the others "x".
std::string Row(int columns, int keyAt, const std::string& key, int dueAt, const std::string& due) {
  std::string row;
  for (int column = 0; column < columns; ++column) {
    if (column > 0) row += ',';
    row += column == keyAt ? key : column == dueAt ? due : "x";
  }
  return row + "\r\n";
}

std::string Semicolons(std::string text) {
  std::replace(text.begin(), text.end(), ',', ';');
  return text;
}

struct RunCase {
  const char* name;
  std::string lender;
  std::u16string list;
  std::string failure;  // the message the run must fail with; empty for a run that completes
  std::string found;    // the found report of a completed run
};

std::ostream& operator<<(std::ostream& out, const RunCase& c) { return out << c.name; }

std::vector<RunCase> RunCases() {
  // "owner" and the 14 columns after it go, "totaldue" stays.
  const std::string rows =
      Row(18, 0, "1", 16, "2.50") + Row(18, 0, "2", 16, "3") + Row(18, 0, "3", 16, "4");
  const std::string withOwner = Header(18, 1, 16);
  const std::string withoutOwner = Header(18, -1, 16);
  return {
      // The text's fault lies in a row the first look did not check; the header's comes first in
      // the run but last in the rules.
      {"TextThatDoesNotDecodeAndNoOwner",
       kUtf8Mark + withoutOwner + rows + Row(18, 0, "4", 16, kNotUtf8), u"1\r\n", kEncodingFault,
       ""},
      {"TextThatDoesNotDecodeAndNoTotalDue",
       kUtf8Mark + Header(18, 1, -1) + rows + Row(18, 0, "4", 16, kNotUtf8), u"1\r\n",
       kEncodingFault, ""},
      {"TextThatDoesNotDecodeInTheHeaderAndNoOwner",
       kUtf8Mark + std::string("c0,") + kNotUtf8 + ",c2\r\n" + rows, u"1\r\n", kEncodingFault, ""},
      {"HeaderAndOneRowThatDoNotDecodeAndNoOwner",
       kUtf8Mark + withoutOwner + Row(18, 0, "1", 16, kNotUtf8), u"1\r\n", kEncodingFault, ""},
      {"DecodedTextAndNoOwner", kUtf8Mark + withoutOwner + rows, u"1\r\n", kIndexFault, ""},
      {"AnEmptyFile", "", u"1\r\n", kIndexFault, ""},
      // No "totaldue": the first match fails, and a run without one completes.
      {"NoTotalDueAndAMatch", Header(18, 1, -1) + rows, u"9\r\n2\r\n", kIndexFault, ""},
      {"NoTotalDueAndNoMatch", Header(18, 1, -1) + rows, u"9\r\n", "", ""},
      // "owner" heads the first column: the key is the field the removal leaves first.
      {"OwnerFirst",
       Header(20, 0, 18) + Row(20, 15, "K1", 18, "7.25") + Row(20, 15, "K2", 18, "1") +
           Row(20, 0, "K1", 18, "9") + Row(20, 15, "K1", 18, "8"),
       u"K1\r\nK3\r\n", "", FoundLine("K1", "7.25") + "\r\n" + FoundLine("K1", "8") + "\r\n"},
      {"OwnerFirstAndTooFewColumnsForAKey", Header(6, 0, 5) + Row(6, 0, "K1", 5, "1"),
       u"K1\r\nx\r\n", "", ""},
      // The first look reads the whole text: a header and one row, or a record that swallows the
      // rest.
      {"HeaderAndOneRow", withOwner + Row(18, 0, "1", 16, "2.50"), u"1\r\n2\r\n", "",
       FoundLine("1", "2.50") + "\r\n"},
      {"HeaderAndOneRowBySemicolons", Semicolons(withOwner + Row(18, 0, "1", 16, "2.50")), u"1\r\n",
       "", FoundLine("1", "2.50") + "\r\n"},
      // The quote opened in row 1 takes in every line but the last.
      {"ASwallowingRecord", withOwner + Row(18, 0, "1", 1, "\"x") + rows + Row(18, 0, "4", 16, "5"),
       u"1\r\n4\r\n", "", FoundLine("1", "x") + "\r\n" + FoundLine("4", "5") + "\r\n"},
  };
}

class RunPathTest : public ::testing::TestWithParam<RunCase> {};

TEST_P(RunPathTest, EndsAsTheRulesSay) {
  const RunCase& c = GetParam();
  TempFolder folder;
  const Ending expected = PlainEnding(c.lender, c.list);
  ASSERT_EQ(expected.failure, c.failure) << "the case does not say what the rules say";
  if (c.failure.empty()) {
    ASSERT_EQ(expected.found, c.found);
  }
  ExpectSameEnding(RunOn(folder, c.lender, c.list), expected);
  TwoPartScans twoParts;
  ExpectSameEnding(RunOn(folder, c.lender, c.list), expected);
}

INSTANTIATE_TEST_SUITE_P(Cases, RunPathTest, ::testing::ValuesIn(RunCases()),
                         [](const ::testing::TestParamInfo<RunCase>& info) {
                           return std::string(info.param.name);
                         });

// ---- Random files ----

// A few rows under a header that may lack "owner" or "totaldue", or have "owner" first; cells that
// may be quoted, swallow lines or not decode.
std::string RandomLender(std::mt19937& random) {
  auto pick = [&](const std::vector<std::string>& from) {
    return from[std::uniform_int_distribution<std::size_t>(0, from.size() - 1)(random)];
  };
  const int columns = std::uniform_int_distribution<int>(1, 20)(random);
  const int owner = std::uniform_int_distribution<int>(-1, 4)(random);
  const int totalDue = std::uniform_int_distribution<int>(-1, columns - 1)(random);
  std::string lender = Header(columns, owner, totalDue);
  const std::vector<std::string> cells = {"1",    "2",  "AB",    "ab", "\"1\"",      "",
                                          " 2",   "x",  "owner", "\"", "\"a\"\"b\"", "3.5",
                                          "\xE9", "c0", "\t",    ";",  "\r",         kNotUtf8};
  const int rows = std::uniform_int_distribution<int>(0, 6)(random);
  for (int row = 0; row < rows; ++row) {
    const int fields = std::uniform_int_distribution<int>(1, columns + 2)(random);
    for (int field = 0; field < fields; ++field) lender += (field ? "," : "") + pick(cells);
    lender += pick({"\r\n", "\n", "\r\n", ""});
  }
  return lender;
}

std::string Encoded(const std::string& lender, int encoding) {
  switch (encoding) {
    case 1:
      return kUtf8Mark + lender;  // bytes that are not UTF-8 stay so
    case 2:
    case 3:
      return (encoding == 3 ? "\xFE\xFF" : "\xFF\xFE") +
             testing::Utf16Bytes(fuzz::FromWindows1252(lender), encoding == 3);
    default:
      return lender;
  }
}

TEST(RandomRuns, EndAsThePlainRunEnds) {
  TempFolder folder;
  std::mt19937 random(20261216);
  const std::vector<std::u16string> parcels = {u"1", u"2",     u"AB", u"owner", u"c0",
                                               u"x", u"\"1\"", u" 2", u"é"};
  for (int round = 0; round < 600; ++round) {
    const std::string lender = Encoded(RandomLender(random), round % 4);
    std::u16string list;
    for (int line = 0; line < 4; ++line) {
      list += parcels[std::uniform_int_distribution<std::size_t>(0, parcels.size() - 1)(random)] +
              u"\r\n";
    }
    SCOPED_TRACE("round " + std::to_string(round) + ":\n" + lender);
    const Ending expected = PlainEnding(lender, list);
    ExpectSameEnding(RunOn(folder, lender, list), expected);
    // Every other group of four rounds, so that each encoding is scanned both ways.
    if ((round / 4) % 2) {
      TwoPartScans twoParts;
      ExpectSameEnding(RunOn(folder, lender, list), expected);
    }
    if (HasFailure()) return;
  }
}

}  // namespace
}  // namespace ostrivel::lookup
