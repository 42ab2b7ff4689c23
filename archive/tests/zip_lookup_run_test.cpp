// Lookup runs on a ZIP lender file, end to end: through the lookup core with a recording window, as
// the main window runs it, and through the batch command's binary.

#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "archive/archive_step.h"
#include "archive_test_folder.h"
#include "lookup/errors/errors.h"
#include "lookup/run/lookup_run.h"
#include "lookup/tests/child_process.h"
#include "lookup/tests/lender_line.h"
#include "lookup/tests/recording_window.h"
#include "lookup/tests/temp_folder.h"
#include "lookup/text/utf_text.h"
#include "zip_writer.h"

namespace ostrivel::archive {
namespace {

namespace fs = std::filesystem;
using lookup::testing::LenderHeader;
using lookup::testing::LenderLine;
using lookup::testing::RecordingWindow;
using lookup::testing::TempFolder;
using testing::DamageEntryHeader;
using testing::WriteZip;

// Each scenario fills a temporary folder, runs a lookup there through the core or through the
// batch command, and turns what came back into an Outcome. The test compares that with the ending,
// status texts, message and total the scenario expects, and then compares the folder's whole
// contents. The scenarios share this table and the list below, so finished runs have the same
// reports and total. Both front ends work from the process's current directory, which the test
// sets before the run.
const std::string kTable = LenderHeader() + LenderLine("0123-456", "\"Smith, John\"", "1532.10") +
                           LenderLine("0777", "Doe", "10.25") +
                           LenderLine("0777", "Roe", "\"20.50\"");
// Lying around from an earlier run: a run that reads it reports other amounts.
const std::string kStaleTable = LenderHeader() + LenderLine("0777", "Old", "99.99");
// Covers three cases: 0123-456 has one row, 0999 has none, and 0777 has two rows and carries
// trailing blanks that must not prevent the match.
const std::string kList = "0123-456\n0999\n0777  \n";
// Both 0777 rows are reported, and the quotes around 20.50 in the table are gone. The amounts add
// up to 1532.10 + 10.25 + 20.50 = 1562.85, the total expected below.
const std::string kFound =
    "0123-456             1532.10\r\n"
    "0777               10.25\r\n"
    "0777               20.50\r\n";
const std::string kNotFound = "0999\r\n";

// The status texts of a finished run, in order; "Unzipping..." comes before them when the archive
// step acts. The counts are of the list's three lines.
const std::vector<std::string> kRunStatuses = {
    "Loading List...",  "Trimming Lender File...", "0 of 3", "3 of 3",
    "Writing Files...", "Freeing Memory...",       "Done"};
const char* const kNoLender =
    "The following Errors have occured:\n\n   - You Must Select a Lender File to Search.\n";
const char* const kNoList =
    "The following Errors have occured:\n\n"
    "   - You Must Select a Lookup File or Type a List of Parcel Numbers.\n";

// RunBatch casts the exit code straight to this type, so the numbers must stay equal to the
// command's codes.
enum class Ending { Done = 0, Failed = 1, Invalid = 2 };  // the batch command's exit codes

struct Scenario {
  const char* title;
  // A plain function pointer, so the lambdas in the table cannot capture; they get the folder as
  // an argument and use the constants above.
  void (*setUp)(const TempFolder& folder);
  const char* current;     // the current directory of the run, relative to the temporary folder
  std::string lenderPath;  // UTF-8; "@" stands for the temporary folder's absolute path
  bool withList;           // list.txt in the current directory is the lookup file
  Ending ending;
  // Also true for runs the step itself stops: the status is shown before the failure, so it is
  // expected there too.
  bool unzips;                     // whether the archive step acts
  const char* message;             // of the failure or the "ERROR" box
  // Leaves out list.txt, the current directory and the two reports, which the test adds itself.
  std::set<std::string> contents;  // of the temporary folder afterwards
};

// GoogleTest finds this by argument-dependent lookup and prints the title in its messages;
// otherwise it would dump the bytes of the struct.
void PrintTo(const Scenario& s, std::ostream* out) { *out << s.title; }

void Zip(const TempFolder& folder, const std::string& name,
         const std::vector<testing::ZipEntry>& entries) {
  WriteZip(folder.PathOf(name), entries);
}

// The names with their ASCII letters in lower case.
std::set<std::string> LowerCase(const std::set<std::string>& names) {
  std::set<std::string> lower;
  for (std::string name : names) {
    // The cast matters for the UTF-8 names: where char is signed, bytes above 127 would reach
    // tolower as negative values, which is undefined.
    for (char& c : name) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    // Names that differ only in case fall together here, so {"base.CSV", "base.csv"} becomes one
    // name.
    lower.insert(name);
  }
  return lower;
}

// A run's outcome, as both front ends can show it.
struct Outcome {
  Ending ending;
  std::vector<std::string> statuses;
  std::string message;
  std::string total;
};

enum class FrontEnd { Core, Batch };

void PrintTo(FrontEnd frontEnd, std::ostream* out) {
  *out << (frontEnd == FrontEnd::Core ? "core" : "batch command");
}

// GoogleTest makes a new fixture for every front end and scenario, so each run starts with its own
// temporary folder.
class ZipLookupRunTest : public ::testing::TestWithParam<std::tuple<FrontEnd, Scenario>> {
 protected:
  // Runs the lookup in this process. A failure arrives as an exception, but invalid input arrives
  // as a message box captioned "ERROR" and no exception, so both ways are turned into an ending.
  Outcome RunCore(const std::string& lenderPath, bool withList) {
    RecordingWindow window;
    window.dataPath = lookup::FromUtf8(lenderPath);
    if (withList) window.listPath = u"list.txt";
    const fs::path current = fs::current_path();
    Outcome outcome{Ending::Done, {}, "", ""};
    try {
      lookup::ProcessClick(window);
    } catch (const lookup::Exception& failure) {
      outcome.ending = Ending::Failed;
      outcome.message = failure.what();
    }
    // These two hold after a failed run as well: the window must be usable again and the current
    // directory unchanged.
    EXPECT_TRUE(window.processEnabled);
    EXPECT_EQ(fs::current_path(), current);
    // Read after the catch, so a failed run still reports the statuses it reached.
    outcome.statuses = window.statuses;
    for (const RecordingWindow::Message& message : window.messages) {
      if (message.caption == "ERROR") {
        outcome.ending = Ending::Invalid;
        outcome.message = message.text;
      } else {
        outcome.total = message.text;
      }
    }
    return outcome;
  }

  // Runs ostrivel-batch in the current directory and reads its outcome back from what it prints.
  Outcome RunBatch(const std::string& lenderPath, bool withList, const Outcome& expected) {
    std::vector<std::string> arguments = {"--lender", lenderPath};
    if (withList) arguments.insert(arguments.end(), {"--lookup", "list.txt"});
    const lookup::testing::ChildOutcome batch =
        lookup::testing::RunChild(OSTRIVEL_BATCH, arguments, fs::current_path(), "");
    const std::string& printed = batch.out;
    const std::string& errors = batch.err;

    // Standard error holds the status texts, a line each, then the message; of a finished run,
    // the summary line that names the reports instead.
    Outcome outcome{static_cast<Ending>(batch.exitCode), {}, "", ""};
    // Peels the expected statuses off the front of the error output and stops at the first that
    // differs. The rest then counts as message, so a missing or wrong status shows up in the
    // comparison instead of being passed over.
    std::size_t at = 0;
    for (const std::string& line : expected.statuses) {
      // The line break is compared too, so "3 of 3" does not match the start of a longer line such
      // as "3 of 30".
      if (errors.compare(at, line.size() + 1, line + "\n") != 0) break;
      outcome.statuses.push_back(line);
      at += line.size() + 1;
    }
    outcome.message = errors.substr(at);
    // The summary is cleared only for a finished run that names both reports; anything else stays
    // in the message and fails against the expected empty text.
    if (outcome.ending == Ending::Done &&
        outcome.message.find("LockBoxFile.txt\"") != std::string::npos &&
        outcome.message.ends_with("LockBoxNotFound.txt\"\n")) {
      outcome.message.clear();
    }
    // Drops the line break after the total. With nothing printed the total stays empty, as a run
    // that did not finish should have it.
    if (!printed.empty()) outcome.total = printed.substr(0, printed.size() - 1);
    return outcome;
  }

  TempFolder folder_;
};

TEST_P(ZipLookupRunTest, ExtractsTheLenderArchiveOrStopsTheRun) {
  const auto& [frontEnd, s] = GetParam();
  // Skips EmptyLenderPath and NoLookupList for the batch command. These are the two scenarios that
  // end as Invalid, so that ending is checked through the core alone.
  if (frontEnd == FrontEnd::Batch && (!s.withList || s.lenderPath.empty())) {
    GTEST_SKIP() << "the batch command does not start without a lender or a lookup path: a "
                    "usage error, which its own tests cover";
  }
  // Comes first because the scenario may be what creates the run's current directory, as with
  // "Zürich"; the list is then written into it.
  s.setUp(folder_);
  // A file in the current directory, relative to the temporary folder.
  auto inCurrent = [&](const std::string& name) {
    // The parentheses make "/" + name a std::string first; adding "/" to s.current directly would
    // add two pointers and not compile. An empty current directory gives the bare name, without a
    // leading slash.
    return *s.current ? s.current + ("/" + name) : name;
  };
  const fs::path current = folder_.PathOf(s.current);
  folder_.Write(inCurrent("list.txt"), kList);
  fs::current_path(current);
  std::string lenderPath = s.lenderPath;
  if (lenderPath.starts_with('@')) lenderPath.replace(0, 1, folder_.PathText());

  // Built up in the order the run shows things. A run that stops in the archive step expects
  // "Unzipping..." and nothing after it.
  Outcome expected{s.ending, {}, s.message, ""};
  if (s.unzips) expected.statuses.push_back("Unzipping...");
  if (s.ending == Ending::Done) {
    expected.statuses.insert(expected.statuses.end(), kRunStatuses.begin(), kRunStatuses.end());
    expected.total = "Total: 1562.85";
  }
  // The batch command prints a failure's message with a full stop and a line break.
  if (frontEnd == FrontEnd::Batch && s.ending == Ending::Failed) {
    expected.message = lookup::WithFullStop(expected.message) + "\n";
  }

  // RunBatch needs the expected outcome to tell where the statuses end and the message begins, as
  // both come through standard error.
  const Outcome outcome = frontEnd == FrontEnd::Core ? RunCore(lenderPath, s.withList)
                                                     : RunBatch(lenderPath, s.withList, expected);
  EXPECT_EQ(outcome.ending, expected.ending);
  EXPECT_EQ(outcome.statuses, expected.statuses);
  EXPECT_EQ(outcome.message, expected.message);
  EXPECT_EQ(outcome.total, expected.total);
  fs::current_path(folder_.Path());

  std::set<std::string> contents;
  for (const auto& item : fs::recursive_directory_iterator(folder_.Path())) {
    contents.insert(lookup::testing::GenericText(item.path().lexically_relative(folder_.Path())));
  }
  std::set<std::string> expectedContents = s.contents;
  expectedContents.insert(inCurrent("list.txt"));
  // The recursive listing names folders too, so the current directory is itself an item unless it
  // is the temporary folder.
  if (*s.current) expectedContents.insert(s.current);
  if (s.ending == Ending::Done) {
    // The reports belong in the run's current directory, not beside the archive; with
    // "lender/base.zip" they must not appear under "lender".
    expectedContents.insert(inCurrent("LockBoxFile.txt"));
    expectedContents.insert(inCurrent("LockBoxNotFound.txt"));
    EXPECT_EQ(folder_.Read(inCurrent("LockBoxFile.txt")), kFound);
    EXPECT_EQ(folder_.Read(inCurrent("LockBoxNotFound.txt")), kNotFound);
  }
  // Where names differ only in letter case, they are one file: base.csv replaces base.CSV.
  if (testing::FoldsLetterCase()) {
    contents = LowerCase(contents);
    expectedContents = LowerCase(expectedContents);
  }
  EXPECT_EQ(contents, expectedContents);
}

// The lender path decides whether the archive step acts: "zip" in any letter case does it, and the
// table is then read from the same path with "csv" in its place. So base.ZIP leads to base.csv,
// while base.zi is read as a table itself.
const Scenario kScenarios[] = {
    {"TheTableItself",
     [](const TempFolder& f) { f.Write("base.csv", kTable); },
     "",
     "base.csv",
     true,
     Ending::Done,
     false,
     "",
     {"base.csv"}},
    {"ZipHoldingTheTable",
     [](const TempFolder& f) {
       Zip(f, "base.zip", {{"base.csv", kTable}});
     },
     "",
     "base.zip",
     true,
     Ending::Done,
     true,
     "",
     {"base.zip", "base.csv"}},
    {"UpperCaseZip",
     [](const TempFolder& f) {
       Zip(f, "base.ZIP", {{"base.csv", kTable}});
     },
     "",
     "base.ZIP",
     true,
     Ending::Done,
     true,
     "",
     {"base.ZIP", "base.csv"}},
    {"MixedCaseZip",
     [](const TempFolder& f) {
       Zip(f, "base.zIp", {{"base.csv", kTable}});
     },
     "",
     "base.zIp",
     true,
     Ending::Done,
     true,
     "",
     {"base.zIp", "base.csv"}},
    {"ZiIsATable",
     [](const TempFolder& f) { f.Write("base.zi", kTable); },
     "",
     "base.zi",
     true,
     Ending::Done,
     false,
     "",
     {"base.zi"}},
    {"Zip2HoldingCsv2",
     [](const TempFolder& f) {
       // Only the three letters are replaced and what follows is kept, so base.zip2 leads to
       // base.csv2.
       Zip(f, "base.zip2", {{"base.csv2", kTable}});
     },
     "",
     "base.zip2",
     true,
     Ending::Done,
     true,
     "",
     {"base.zip2", "base.csv2"}},
    {"EmptyLenderPath",
     [](const TempFolder&) {},
     "",
     "",
     true,
     Ending::Invalid,
     false,
     kNoLender,
     {}},
    // The user picked the archive in one folder and the lookup file in another.
    {"ArchiveInAnotherFolder",
     [](const TempFolder& f) {
       // The old table has the extracted one's name but lies in the current directory. A run that
       // looked there instead of beside the archive would find 0777 alone, at 99.99.
       f.Write("base.csv", kStaleTable);
       Zip(f, "lender/base.zip", {{"base.csv", kTable}});
     },
     "",
     "lender/base.zip",
     true,
     Ending::Done,
     true,
     "",
     {"base.csv", "lender", "lender/base.zip", "lender/base.csv"}},
    {"ArchiveByAbsolutePath",
     [](const TempFolder& f) {
       // The run starts in a folder apart from the archive's, so the table goes to "Zürich" and
       // the reports go to "elsewhere".
       fs::create_directory(f.Path() / "elsewhere");
       Zip(f, "Zürich/base.zip", {{"base.csv", kTable}});
     },
     "elsewhere",
     "@/Zürich/base.zip",
     true,
     Ending::Done,
     true,
     "",
     {"Zürich", "Zürich/base.zip", "Zürich/base.csv"}},
    {"CurrentFolderBeyondAscii",
     [](const TempFolder& f) {
       Zip(f, "Zürich/lender/base.zip", {{"base.csv", kTable}});
     },
     "Zürich",
     "lender/base.zip",
     true,
     Ending::Done,
     true,
     "",
     {"Zürich/lender", "Zürich/lender/base.zip", "Zürich/lender/base.csv"}},
    // Folders and archives named with letters beyond the 8-bit code page.
    {"ArchiveInAFolderBeyondTheCodePage",
     [](const TempFolder& f) {
       Zip(f, "Łódź/base.zip", {{"base.csv", kTable}});
     },
     "",
     "Łódź/base.zip",
     true,
     Ending::Done,
     true,
     "",
     {"Łódź", "Łódź/base.zip", "Łódź/base.csv"}},
    {"ArchiveNamedBeyondTheCodePage",
     [](const TempFolder& f) {
       // The entry's name goes beyond the code page as well, so the file written must match the
       // name the run derives from the lender path.
       Zip(f, "Zürich/Łódź.ZIP", {{"Łódź.csv", kTable, true}});
     },
     "",
     "Zürich/Łódź.ZIP",
     true,
     Ending::Done,
     true,
     "",
     {"Zürich", "Zürich/Łódź.ZIP", "Zürich/Łódź.csv"}},
    {"StaleTableOfTheRewrittenName",
     [](const TempFolder& f) {
       // Where letter case counts, both files exist and the run must choose base.csv; reading
       // base.CSV would give 99.99.
       f.Write("base.CSV", kStaleTable);
       Zip(f, "base.zip", {{"base.csv", kTable}});
     },
     "",
     "base.zip",
     true,
     Ending::Done,
     true,
     "",
     {"base.CSV", "base.zip", "base.csv"}},
    {"MissingArchive",
     [](const TempFolder& f) { f.Write("base.CSV", kStaleTable); },
     "",
     "base.zip",
     true,
     Ending::Failed,
     true,
     "Unable to open base.zip as a ZIP archive.",
     {"base.CSV"}},
    {"MissingFolder",
     [](const TempFolder&) {},
     "",
     "nowhere/base.zip",
     true,
     Ending::Failed,
     true,
     "Unable to extract files to nowhere/ the path is invalid.",
     {}},
    {"DamagedArchive",
     [](const TempFolder& f) {
       f.Write("base.CSV", kStaleTable);
       Zip(f, "base.zip", {{"base.csv", kTable}, {"notes.txt", "notes"}});
       // The index counts from 0, so 1 damages notes.txt, which the message calls entry number 2.
       // The table was extracted before it and stays on disk, yet the run must not go on to use
       // it.
       DamageEntryHeader(f.Path() / "base.zip", 1);
     },
     "",
     "base.zip",
     true,
     Ending::Failed,
     true,
     "Unable to extract entry number 2 from base.zip: the entry is damaged or not supported.",
     {"base.CSV", "base.zip", "base.csv"}},
    {"EntryNamedLikeTheArchive",
     [](const TempFolder& f) {
       // The second entry would overwrite the archive being read, so it is refused. The first
       // entry stays extracted and notes.txt, behind it, is not reached.
       Zip(f, "base.zip", {{"base.csv", kTable}, {"base.zip", "x"}, {"notes.txt", "notes"}});
     },
     "",
     "base.zip",
     true,
     Ending::Failed,
     true,
     "Unable to extract: base.zip from base.zip 200",
     {"base.zip", "base.csv"}},
    {"NoLookupList",
     [](const TempFolder& f) {
       // The archive is unpacked before the missing list is reported, which is why base.csv is
       // among the contents and "Unzipping..." among the statuses.
       Zip(f, "base.zip", {{"base.csv", kTable}});
     },
     "",
     "base.zip",
     false,
     Ending::Invalid,
     true,
     kNoList,
     {"base.zip", "base.csv"}},
};

// Pairs every scenario with both front ends. The tests are named like
// ZipHoldingTheTableThroughTheCore, so titles must be unique and made of letters and digits, as
// GoogleTest rejects other names.
INSTANTIATE_TEST_SUITE_P(FrontEnds, ZipLookupRunTest,
                         ::testing::Combine(::testing::Values(FrontEnd::Core, FrontEnd::Batch),
                                            ::testing::ValuesIn(kScenarios)),
                         [](const auto& info) {
                           return std::string(std::get<1>(info.param).title) +
                                  (std::get<0>(info.param) == FrontEnd::Core ? "ThroughTheCore"
                                                                             : "ThroughTheBatch");
                         });

}  // namespace
}  // namespace ostrivel::archive
