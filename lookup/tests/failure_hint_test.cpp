// The hint after a failed run's message: each failure a clerk meets with the hint it gets, the
// runs beside them that get none, and the message itself as it always was.

#include "lookup/checks/failure_hint.h"

#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "archive/tests/zip_writer.h"
#include "lookup/errors/system_error.h"
#include "lookup/lookup_list/plain_lookup_list.h"
#include "lookup/platform/file_calls.h"
#include "lookup/run/lookup_run.h"
#include "lookup/tests/failing_file_calls.h"
#include "lookup/tests/lender_line.h"
#include "lookup/tests/system_texts.h"
#include "lookup/tests/temp_folder.h"
#include "lookup/text/escaped_text.h"

namespace ostrivel::lookup {
namespace {

using archive::testing::WriteZip;
using archive::testing::ZipEntry;
using testing::LenderHeader;
using testing::LenderLine;
using testing::TempFolder;

// A lender file that every case's list finds a row of.
const std::string kLender = LenderHeader() + LenderLine("1700-121-004", "Smith", "12.50");
// The first number is the parcel of kLender's row and the second is in no lender file of these
// cases, so a run that finishes with kLender has both a number found and a number not found.
const std::string kList = "1700-121-004\r\n1700-121-009\r\n";
// The message is the same whether the lender file lacks a column, is empty or is a picture or a
// workbook. Only the hint tells these failures apart, so the cases that share this message differ
// in the hint they expect.
const std::string kListIndex = "List index out of bounds (-1)";

// One run: what its folder holds, the two paths it is given, and the texts expected from it. The
// cases fill the fields by position, so a field added or moved here changes the meaning of each
// case below.
struct HintCase {
  const char* title;
  // A name that ends in "/" makes a folder and its bytes are ignored, as with
  // "LockBoxNotFound.txt/", which stands where a report has to go.
  std::vector<std::pair<std::string, std::string>> files;  // name and bytes, in the folder
  // Written by WriteZip from their entries. The workbook is made here too, since an .xlsx file is
  // a ZIP file with certain entries in it.
  std::vector<std::pair<std::string, std::vector<ZipEntry>>> zips;
  // The cases give bare names such as "lender.csv", so the run finds the files only if the test's
  // folder is the current one.
  std::string lender;  // the paths the run is given
  std::string lookup;
  // The message and the hint, in which <name> stands for the full path of the file `name` in the
  // folder; an empty message for a run that finishes.
  std::string message;
  // Compared for each case, so an empty hint is a demand that none is given, not a case left
  // unchecked.
  std::string hint;
};

// GoogleTest finds this function through the namespace of HintCase and uses it to show a case by
// its title. Without it a failure would print the raw bytes of the struct.
void PrintTo(const HintCase& c, std::ostream* out) { *out << c.title; }

// The temporary folder's path is known only when the test runs, so the expected texts carry marks
// that are filled in here. The text is taken by value because it is changed in place.
std::string WithFullPaths(std::string text, const TempFolder& folder) {
  // The search starts again from the front after each replacement and ends when no '<' is left. So
  // a '<' in an expected text must open a mark that is closed by '>', and the folder's path must
  // not hold one, or the loop would take it for another mark.
  for (std::size_t open; (open = text.find('<')) != std::string::npos;) {
    const std::size_t close = text.find('>', open);
    // In "Cannot open file \"<missing.csv>\"." the '<' is at 18 and the '>' at 30: the 13
    // characters from 18 on are replaced, brackets included, and the 11 between them are the name.
    // The quotes around the mark stay.
    text.replace(open, close + 1 - open, folder.FullPath(text.substr(open + 1, close - open - 1)));
  }
  return text;
}

// A lender file of the header line and one row.
std::string LenderWithHeader(const std::string& header, const std::string& row) {
  // Both lines get their line end here, so callers pass them without one. A line break inside a
  // quoted header cell, as one case has, stays part of that cell.
  return header + "\r\n" + row + "\r\n";
}

// Has 18 cells, of which the hint quotes the first six and counts the rest as "12 more".
// "TotalDue" is misspelt as well, but the expected hint speaks only of "Owner".
const std::string kWideHeader =
    "parcel,Owner,x2,x3,x4,x5,x6,x7,x8,x9,x10,x11,x12,x13,x14,x15,"
    "TotalDue,tail";
// Matches kWideHeader cell for cell and holds the first number of kList, so the run fails over the
// column names and not over a short row or a number not found.
const std::string kWideRow =
    "1700-121-004,Smith,x2,x3,x4,x5,x6,x7,x8,x9,x10,x11,x12,x13,x14,"
    "x15,12.50,tail";

// GoogleTest builds a new fixture for each case, so each run starts in a folder of its own and
// sees no reports or extracted tables left by another case.
class FailureHintTest : public ::testing::TestWithParam<HintCase> {
 protected:
  TempFolder folder;
};

// Lays out the case's folder, runs the whole lookup on it and compares what comes back. The
// message is compared in full and apart from the hint, so a hint that slipped into the message
// would fail the case too.
TEST_P(FailureHintTest, FollowsTheMessageAsItAlwaysWas) {
  const HintCase& c = GetParam();
  for (const auto& [name, bytes] : c.files) {
    if (name.ends_with("/")) {
      std::filesystem::create_directory(folder.PathOf(name));
    } else {
      folder.Write(name, bytes);
    }
  }
  for (const auto& [name, entries] : c.zips) WriteZip(folder.PathOf(name), entries);
  PlainLookupList list;
  RunListener quiet;
  // A failing run comes back as a result with its outcome and texts and is not expected to throw,
  // so one call serves the cases that finish and those that fail.
  const RunResult result = RunLookup({c.lender, c.lookup}, list, quiet);

  if (c.message.empty()) {
    EXPECT_EQ(result.outcome, RunResult::Outcome::Finished) << result.failureMessage;
  } else {
    // Stops the test here if the run finished after all, as the comparisons of the message and the
    // hint would then only repeat the same failure.
    ASSERT_EQ(result.outcome, RunResult::Outcome::Failed);
    EXPECT_EQ(result.failureMessage, WithFullPaths(c.message, folder));
  }
  // Stands outside the branches so that a finished run is checked as well: its hint must be empty.
  EXPECT_EQ(result.failureHint, WithFullPaths(c.hint, folder));
}

// Starts with a space to follow another sentence and has no full stop, because the cases end it in
// two ways: with "." alone, or with the misspelt name, as in ": \"Owner\" must read \"owner\".".
// It serves for "totaldue" too.
const std::string kOwnerRule = " The column names must match exactly, in lower case";
const std::string kRightWayRound =
    " Give the lender's table as the lender file and the list of parcel numbers as the lookup "
    "file.";
const std::string kXlsx("PK\x03\x04", 4);

// The run leaves out 15 columns, counting "owner" itself. With "owner" as the second cell these
// are cells 2 to 16: a "totaldue" in cell 3 is lost with them, while the "TotalDue" in cell 17 is
// just outside and fails only for its capitals. Contents with zero bytes are given with their
// length, 20 for the picture and 12 for the old Office file, because a string built from a plain
// literal ends at its first zero.
INSTANTIATE_TEST_SUITE_P(
    Failures, FailureHintTest,
    ::testing::Values(
        HintCase{"a good run",
                 {{"lender.csv", kLender}, {"list.txt", kList}},
                 {},
                 "lender.csv",
                 "list.txt",
                 "",
                 ""},
        // Without "totaldue" only a found row fails; a run that finds none finishes.
        HintCase{"no totaldue and nothing found",
                 {{"lender.csv", LenderWithHeader("parcel,owner", "9,o")}, {"list.txt", kList}},
                 {},
                 "lender.csv",
                 "list.txt",
                 "",
                 ""},
        HintCase{"no owner",
                 {{"lender.csv", LenderWithHeader("parcel,name,totaldue", "1700-121-004,n,3")},
                  {"list.txt", kList}},
                 {},
                 "lender.csv",
                 "list.txt",
                 kListIndex,
                 "The lender file's first line has the cells \"parcel\", \"name\" and "
                 "\"totaldue\", none of which reads \"owner\"." +
                     kOwnerRule + "."},
        HintCase{"Owner in capitals, among many cells",
                 {{"lender.csv", LenderWithHeader(kWideHeader, kWideRow)}, {"list.txt", kList}},
                 {},
                 "lender.csv",
                 "list.txt",
                 kListIndex,
                 "The lender file's first line has the cells \"parcel\", \"Owner\", \"x2\", "
                 "\"x3\", \"x4\", \"x5\" and 12 more, none of which reads \"owner\"." +
                     kOwnerRule + ": \"Owner\" must read \"owner\"."},
        HintCase{"a header cell of two lines keeps to one",
                 {{"lender.csv", LenderWithHeader("parcel,\"own\r\ner\t\",\x01x", "1,2,3")},
                  {"list.txt", kList}},
                 {},
                 "lender.csv",
                 "list.txt",
                 kListIndex,
                 "The lender file's first line has the cells \"parcel\", \"own\\r\\ner\\t\" and "
                 "\"\\x01x\", none of which reads \"owner\"." +
                     kOwnerRule + "."},
        HintCase{"TotalDue in capitals",
                 {{"lender.csv",
                   LenderWithHeader(
                       "parcel,owner,x2,x3,x4,x5,x6,x7,x8,x9,x10,x11,x12,x13,x14,x15,TotalDue",
                       "1700-121-004,o,x2,x3,x4,x5,x6,x7,x8,x9,x10,x11,x12,x13,x14,x15,1")},
                  {"list.txt", kList}},
                 {},
                 "lender.csv",
                 "list.txt",
                 kListIndex,
                 "The lender file's first line has the cells \"parcel\", \"owner\", \"x2\", "
                 "\"x3\", \"x4\", \"x5\" and 11 more, none of which reads \"totaldue\"." +
                     kOwnerRule + ": \"TotalDue\" must read \"totaldue\"."},
        HintCase{"totaldue among the columns removed with owner",
                 {{"lender.csv", LenderWithHeader("parcel,owner,totaldue", "1700-121-004,o,5")},
                  {"list.txt", kList}},
                 {},
                 "lender.csv",
                 "list.txt",
                 kListIndex,
                 "The lender file's \"totaldue\" column is one of the 15 columns from \"owner\" "
                 "on, which the run leaves out. The lender file must hold \"totaldue\" before "
                 "\"owner\" or at least 15 columns after it."},
        HintCase{"an empty lender file",
                 {{"lender.csv", ""}, {"list.txt", kList}},
                 {},
                 "lender.csv",
                 "list.txt",
                 kListIndex,
                 "The lender file is empty: it has no first line naming its columns, \"owner\" "
                 "and \"totaldue\" among them."},
        HintCase{"a picture",
                 {{"scan.png", std::string("\x89PNG\r\n\x1A\n\0\0\0\rIHDR\0\0\0\x10", 20)},
                  {"list.txt", kList}},
                 {},
                 "scan.png",
                 "list.txt",
                 kListIndex,
                 "The lender file is not text: its first bytes are binary data, as in a picture "
                 "or a program. Give the lender's delimited text file (such as a CSV file), or "
                 "save the data as delimited text first."},
        HintCase{"a workbook",
                 {{"list.txt", kList}},
                 {{"lender.xlsx",
                   {{"[Content_Types].xml", "<Types/>"}, {"xl/workbook.xml", "<workbook/>"}}}},
                 "lender.xlsx",
                 "list.txt",
                 kListIndex,
                 "The lender file is a spreadsheet workbook, not delimited text. Save it from its "
                 "spreadsheet program as CSV (comma delimited) and give that file as the lender "
                 "file."},
        HintCase{"an old Office file",
                 {{"lender.xls", std::string("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1\0\0\0\0", 12)},
                  {"list.txt", kList}},
                 {},
                 "lender.xls",
                 "list.txt",
                 kListIndex,
                 "The lender file is an older spreadsheet or Office document, not delimited text. "
                 "Save it from its program as CSV (comma delimited) and give that file as the "
                 "lender file."},
        HintCase{"the files the wrong way round",
                 {{"lender.csv", kLender}, {"list.txt", kList}},
                 {},
                 "list.txt",
                 "lender.csv",
                 kListIndex,
                 "The two files seem to be given the wrong way round: the lookup file's first line "
                 "names columns such as \"owner\" or \"totaldue\", as a lender file's does, and "
                 "the lender file reads like a list of parcel numbers." +
                     kRightWayRound},
        HintCase{"a list given as the lender file",
                 {{"numbers.txt", "1700121004\r\n1700121005\r\n"}, {"list.txt", kList}},
                 {},
                 "numbers.txt",
                 "list.txt",
                 kListIndex,
                 "The lender file reads like a list of parcel numbers: its first line holds "
                 "\"1700121004\", where a lender file's first line names its columns, \"owner\" "
                 "and \"totaldue\" among them." +
                     kRightWayRound},
        // A header of one word is a header, told as one.
        HintCase{"a header of one cell",
                 {{"lender.csv", "parcel\r\n1700-121-004\r\n"}, {"list.txt", kList}},
                 {},
                 "lender.csv",
                 "list.txt",
                 kListIndex,
                 "The lender file's first line has the cell \"parcel\", which does not read "
                 "\"owner\"." +
                     kOwnerRule + "."},
        // A lookup file that only mentions the columns, beside a good lender file.
        HintCase{"a lookup file headed like a lender file, with a good lender file",
                 {{"lender.csv", kLender}, {"list.txt", "owner\r\n1700-121-004\r\n"}},
                 {},
                 "lender.csv",
                 "list.txt",
                 "",
                 ""},
        HintCase{"a ZIP file holding a table of another name",
                 {{"list.txt", kList}},
                 {{"Lender_Dec.zip", {{"taxes_2024.csv", kLender}}}},
                 "Lender_Dec.zip",
                 "list.txt",
                 "Cannot open file \"<Lender_Dec.CSV>\". " + testing::MissingFileText(),
                 "The ZIP file \"Lender_Dec.zip\" was expected to hold a table named "
                 "\"Lender_Dec.CSV\" (in any letter case), but it holds \"taxes_2024.csv\". Give "
                 "the table extracted from it, \"<taxes_2024.csv>\", as the lender file, or "
                 "rename the ZIP file to \"taxes_2024.zip\"."},
        HintCase{"a ZIP file holding several files",
                 {{"list.txt", kList}},
                 {{"Lender_Dec.zip",
                   {{"read me.txt", "x"}, {"2024/", ""}, {"2024/Lender_Dec.csv", kLender}}}},
                 "Lender_Dec.zip",
                 "list.txt",
                 "Cannot open file \"<Lender_Dec.CSV>\". " + testing::MissingFileText(),
                 "The ZIP file \"Lender_Dec.zip\" was expected to hold a table named "
                 "\"Lender_Dec.CSV\" (in any letter case), but it holds \"read me.txt\" and "
                 "\"2024/Lender_Dec.csv\". Give the table extracted from it as the lender file."},
        HintCase{"a ZIP file holding its table in other letters",
                 {{"list.txt", kList}},
                 {{"Lender_Dec.zip", {{"LENDER_DEC.csv", kLender}}}},
                 "Lender_Dec.zip",
                 "list.txt",
                 "",
                 ""},
        // Failures outside the list: the message says it all.
        HintCase{"a missing lender file",
                 {{"list.txt", kList}},
                 {},
                 "missing.csv",
                 "list.txt",
                 "Cannot open file \"<missing.csv>\". " + testing::MissingFileText(),
                 ""},
        HintCase{"a missing lookup file beside a ZIP file",
                 {},
                 {{"Lender_Dec.zip", {{"taxes_2024.csv", kLender}}}},
                 "Lender_Dec.zip",
                 "missing.txt",
                 "Cannot open file \"<missing.txt>\". " + testing::MissingFileText(),
                 ""},
        HintCase{"a lender file of a byte-order mark alone",
                 {{"lender.csv", "\xEF\xBB\xBF"}, {"list.txt", kList}},
                 {},
                 "lender.csv",
                 "list.txt",
                 "File is empty",
                 ""},
        HintCase{"a folder where a report goes",
                 {{"lender.csv", kLender}, {"list.txt", kList}, {"LockBoxNotFound.txt/", ""}},
                 {},
                 "lender.csv",
                 "list.txt",
                 "Cannot create file \"<LockBoxNotFound.txt>\". " + testing::FolderText(),
                 ""}),
    [](const ::testing::TestParamInfo<HintCase>& info) {
      // GoogleTest takes only letters, digits and underscores in a test's name, so "no owner"
      // becomes "no_owner". The names must also differ, so two titles may not differ in
      // punctuation or spaces alone.
      std::string name = info.param.title;
      // The cast is needed because std::isalnum is undefined for a negative value, which a plain
      // char may hold.
      for (char& c : name) c = std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
      return name;
    });

// A folder that takes no new file fails the lock the reports are written under first, with a
// message that names the lock's hidden file: made here by the lock file's opening failing, as it
// does for every user where the folder may not be written.
TEST(FailureHint, TellsOfAFolderTheReportsCannotBeWrittenInto) {
  TempFolder folder;
  folder.Write("lender.csv", kLender);
  PlainLookupList list;
  // The lookup path given below is empty, so the numbers come from this text and no lookup file is
  // opened. A lookup file's opening would shift the count that picks out the lock file.
  list.SetText(u"1700-121-004\r\n");
  RunListener quiet;
  // Declared outside the block so that it outlives the faults: they are taken back at the closing
  // brace, before the checks and the removal of the folder.
  RunResult result;
  {
    // The lender file's opening comes first, the lock file's second.
    FileCallFaults faults;
    // Equal ends make a range of one call, and the next line limits the faults to openings, so
    // other kinds of file calls do not fail here.
    faults.first = faults.last = 2;
    faults.only = FileCall::Open;
    testing::FailingFileCalls failing(faults);
    result = RunLookup({"lender.csv", ""}, list, quiet);
  }
  ASSERT_EQ(result.outcome, RunResult::Outcome::Failed);
  // The system's own text differs between platforms, so it is built from the error that the fault
  // stands for and not spelled out.
  EXPECT_EQ(result.failureMessage, "Cannot create file \"" + folder.FullPath(".ostrivel.lock") +
                                       "\". " + SystemErrorText(FailureError(FileCall::Open)));
  // The hint names the folder and not the lock file, and it matches only while the current folder
  // of the run is this test's folder.
  EXPECT_EQ(result.failureHint,
            "The reports are written into the current folder, \"" + folder.PathText() +
                "\", and it may not be written into. Run from a folder you may write into: the "
                "window writes into the folder of the file last chosen with a Browse button, the "
                "batch command into the folder it is started in.");
}

// Calls the function directly with a null failure and facts left at their defaults, where the
// finished cases above reach it, if at all, through a whole run.
TEST(FailureHint, GivesNothingForARunThatDidNotFail) {
  EXPECT_EQ(FailureHint(nullptr, RunFacts()), "");
}

// Texts from the files inside a hint: each keeps to one line, and a long one is cut short.
TEST(FailureHint, QuotesTextsFromTheFilesOnOneLine) {
  // The limit counts characters, not bytes, and leaves out the quotes and the dots. The last but
  // one text has 4 characters in 7 bytes: a limit of 3 keeps its first 3, which are 5 bytes, and
  // adds "...". A text of exactly the limit, such as "abc" with 3, stays whole.
  struct Case {
    std::string text;
    std::size_t most;
    std::string quoted;
  };
  // Some literals are split before a "d" because a hex escape takes in each hex digit that
  // follows, so "\xB3d" would be read as one escape. The doubled backslashes in the expected texts
  // stand for single ones, since the function writes a line break out as a backslash and a letter.
  const Case cases[] = {
      {"owner", 40, "\"owner\""},
      {"a\r\nb\tc", 40, "\"a\\r\\nb\\tc\""},
      {std::string("\0\x1B\x7F", 3), 40, "\"\\x00\\x1B\\x7F\""},
      // U+0085 (next line) and U+2028 (line separator) break lines too; other letters stay.
      {"\xC2\x85 \xE2\x80\xA8 \xC5\x81\xC3\xB3"
       "d\xC5\xBA",
       40,
       "\"\\u0085 \\u2028 \xC5\x81\xC3\xB3"
       "d\xC5\xBA\""},
      {"\xC5\x81\xC3\xB3"
       "d\xC5\xBA",
       3,
       "\"\xC5\x81\xC3\xB3"
       "d...\""},
      {"abc", 3, "\"abc\""},
  };
  for (const Case& c : cases) {
    // Names the case in a failure, as the cases share one test and one line of checking.
    SCOPED_TRACE(c.quoted);
    EXPECT_EQ(QuotedOneLine(c.text, c.most), c.quoted);
  }
}

}  // namespace
}  // namespace ostrivel::lookup
