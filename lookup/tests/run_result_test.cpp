// The run through its own interface: the typed events a front end hears, in their order, and the
// result it gets back, for a finished run, a run without its inputs and a failed run.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "lookup/errors/errors.h"
#include "lookup/lookup_list/plain_lookup_list.h"
#include "lookup/platform/full_path.h"
#include "lookup/reports/report_text.h"
#include "lookup/run/lookup_run.h"
#include "lookup/tests/lender_line.h"
#include "lookup/tests/temp_folder.h"

namespace ostrivel::lookup {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using testing::LenderHeader;
using testing::LenderLine;
using testing::TempFolder;

// Keeps the events as numbers and kinds, as a front end that is no window hears them; shows
// nothing, since it overrides neither ShowStatus nor ShowMessage.
class EventLog : public RunListener {
 public:
  void StatusChanged(RunStatus status) override { statuses.push_back(status); }
  void Progress(std::int32_t taken, std::int32_t lineCount) override {
    progress.emplace_back(taken, lineCount);
  }
  void InputsMissing(MissingInputs missing) override { missingTold.push_back(missing); }
  void ChecksFound(const std::vector<ListCheck>& checks) override { checksTold.push_back(checks); }
  void TotalReady(double total) override { totals.push_back(total); }

  // Each kind of event has its own vector, so arrival order is kept within a kind but not between
  // kinds: the log can't tell whether a total came before a status. Entries pile up over runs
  // until the log is replaced.
  std::vector<RunStatus> statuses;
  std::vector<std::pair<std::int32_t, std::int32_t>> progress;
  std::vector<MissingInputs> missingTold;
  std::vector<std::vector<ListCheck>> checksTold;
  std::vector<double> totals;
};

class RunResultTest : public ::testing::Test {
 protected:
  RunResultTest() {
    // "1" heads two rows, so one lookup line can give two report lines; "3" is in no list here and
    // must stay out of the reports. The second amount is quoted because it contains the field
    // separator.
    folder.Write("lender.csv", LenderHeader() + LenderLine("1", "Smith", "2.50") +
                                   LenderLine("1", "Doe", "\"1,000.25\"") +
                                   LenderLine("3", "Roe", "4"));
  }

  // The paths are relative, so they find the files only while the temporary folder is the current
  // directory. The list and the event log are the fixture's own and are not reset here, so a
  // second call in one test starts with what the first left in them.
  RunResult Run(std::string lenderPath, std::string lookupPath) {
    return RunLookup({std::move(lenderPath), std::move(lookupPath)}, list, events);
  }

  TempFolder folder;
  PlainLookupList list;
  EventLog events;
};

TEST_F(RunResultTest, AFinishedRunCountsItsLinesAndNamesItsReports) {
  std::string lines;
  for (int line = 0; line < 12; ++line) lines += line % 4 == 0 ? "1\r\n" : "9\r\n";
  folder.Write("list.txt", lines);

  const RunResult result = Run("lender.csv", "list.txt");

  EXPECT_EQ(result.outcome, RunResult::Outcome::Finished);
  EXPECT_EQ(result.foundLines, 6u);  // three lines of "1", two rows each
  EXPECT_EQ(result.notFoundLines, 9u);
  EXPECT_EQ(result.foundNumbers, 3u);
  // Each "1" adds 2.50 and 1.0, so three of them make 10.5.
  EXPECT_DOUBLE_EQ(result.total, 3 * (2.50 + 1.0));  // "1,000.25" is read as far as the comma
  EXPECT_EQ(result.foundReport, FullPath("LockBoxFile.txt"));
  EXPECT_EQ(result.notFoundReport, FullPath("LockBoxNotFound.txt"));
  // One cell is at fault, but it counts once for each of the three lookup lines that match it.
  EXPECT_EQ(result.partlyRead.count, 3u);
  EXPECT_FALSE(result.failure);

  EXPECT_THAT(events.statuses,
              ElementsAre(RunStatus::LoadingList, RunStatus::Trimming, RunStatus::WritingFiles,
                          RunStatus::FreeingMemory, RunStatus::Done));
  // Twelve is no multiple of ten, so the closing report at 12 is distinct from the one at 10.
  EXPECT_THAT(events.progress, ElementsAre(std::pair(0, 12), std::pair(10, 12), std::pair(12, 12)));
  ASSERT_EQ(events.checksTold.size(), 1u);
  EXPECT_EQ(events.checksTold[0], result.checks);
  // Calling back() on an empty vector is undefined, so the test must stop here if there are no
  // checks.
  ASSERT_FALSE(result.checks.empty());
  const ListCheck& partlyRead = result.checks.back();
  EXPECT_EQ(partlyRead.kind, CheckKind::PartlyRead);
  EXPECT_EQ(partlyRead.count, 3u);
  EXPECT_THAT(partlyRead.firstCases.at(0), HasSubstr("\"1,000.25\""));
  EXPECT_THAT(events.totals, ElementsAre(result.total));
  EXPECT_THAT(events.missingTold, IsEmpty());
  EXPECT_EQ(list.LineCount(), 12) << "the lookup file's lines went to the list";
}

TEST_F(RunResultTest, MissingInputsStopTheRunBeforeAnythingIsRead) {
  struct Case {
    const char* lender;
    const char* lookup;
    const char16_t* typed;
    bool noLender, noList;
  };
  // An input counts as given by its path or typed text alone: "list.txt" is never written in this
  // test, yet only the lender file is told as missing. In the last row the typed "1" stands in for
  // a lookup file.
  const Case cases[] = {
      {"", "", u"", true, true},
      {"", "list.txt", u"", true, false},
      {"lender.csv", "", u"", false, true},
      {"", "", u"1", true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.lender) + " | " + c.lookup);
    list.SetText(c.typed);
    // A fresh log for each case, or the size check below would see the earlier cases' events too.
    events = EventLog();
    const RunResult result = Run(c.lender, c.lookup);
    EXPECT_EQ(result.outcome, RunResult::Outcome::InputsMissing);
    EXPECT_EQ(result.missing.lenderFile, c.noLender);
    EXPECT_EQ(result.missing.lookupList, c.noList);
    ASSERT_EQ(events.missingTold.size(), 1u);
    EXPECT_EQ(events.missingTold[0].lenderFile, c.noLender);
    EXPECT_EQ(events.missingTold[0].lookupList, c.noList);
    EXPECT_THAT(events.statuses, IsEmpty());
    EXPECT_THAT(events.totals, IsEmpty());
  }
  EXPECT_FALSE(std::filesystem::exists(folder.PathOf("LockBoxFile.txt")));
}

TEST_F(RunResultTest, AFailedRunGivesItsFailureAndMessageAndWritesNoReport) {
  list.SetText(u"1\r\n");
  const RunResult result = Run("missing.csv", "");

  EXPECT_EQ(result.outcome, RunResult::Outcome::Failed);
  // Rethrowing a null exception pointer is undefined, so a missing failure has to end the test
  // here.
  ASSERT_TRUE(result.failure);
  EXPECT_THROW(std::rethrow_exception(result.failure), EFOpenError);
  // Only the start is compared, because the system's own error text follows and its wording
  // varies.
  EXPECT_THAT(result.failureMessage,
              ::testing::StartsWith("Cannot open file \"" + FullPath("missing.csv") + "\"."));
  EXPECT_EQ(result.foundLines, 0u);
  EXPECT_TRUE(result.foundReport.empty());
  EXPECT_THAT(events.totals, IsEmpty());
  EXPECT_FALSE(std::filesystem::exists(folder.PathOf("LockBoxFile.txt")));

  // The same list runs again, from nothing the failed run held.
  const RunResult next = Run("lender.csv", "");
  EXPECT_EQ(next.outcome, RunResult::Outcome::Finished);
  // Both rows of "1" appear in file order, the amount without its quotes but with the comma that
  // cut its reading short.
  EXPECT_EQ(folder.Read("LockBoxFile.txt"),
            FoundLine("1", "2.50") + "\r\n" + FoundLine("1", "1,000.25") + "\r\n");
}

}  // namespace
}  // namespace ostrivel::lookup
