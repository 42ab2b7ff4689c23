// Whole lookup runs through the window interface: reports, total, messages and statuses.

#include "lookup/run/lookup_run.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "lookup/errors/errors.h"
#include "lookup/tests/lender_line.h"
#include "lookup/tests/recording_window.h"
#include "lookup/tests/system_texts.h"
#include "lookup/tests/temp_folder.h"

namespace ostrivel::lookup {
namespace {

using ::testing::ElementsAre;
using testing::LenderHeader;
using testing::LenderLine;
using testing::RecordingWindow;
using testing::TempFolder;

// A lender file of rows given by parcel number and total due.
std::string LenderFile(const std::vector<std::pair<std::string, std::string>>& rows) {
  std::string file = LenderHeader();
  for (const auto& [parcel, due] : rows) file += LenderLine(parcel, "\"Smith, John\"", due);
  return file;
}

class LookupRunTest : public ::testing::Test {
 protected:
  void Run() { ProcessClick(window); }

  TempFolder folder;
  RecordingWindow window;
};

TEST_F(LookupRunTest, MissingInputsAreListedInTheErrorBox) {
  struct Case {
    std::u16string lender, listPath, typed;
    std::string message;
  };
  const std::string head = "The following Errors have occured:\n\n";
  const std::string noLender = "   - You Must Select a Lender File to Search.\n";
  const std::string noList =
      "   - You Must Select a Lookup File or Type a List of Parcel Numbers.\n";
  const Case cases[] = {
      {u"", u"", u"", head + noLender + noList},
      {u"", u"list.txt", u"", head + noLender},
      {u"", u"", u"123", head + noLender},
      {u"lender.csv", u"", u"", head + noList},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.message);
    window = RecordingWindow();
    window.statuses = {"before"};
    window.dataPath = c.lender;
    window.listPath = c.listPath;
    window.list.SetText(c.typed);
    Run();
    ASSERT_EQ(window.messages.size(), 1u);
    EXPECT_EQ(window.messages[0].text, c.message);
    EXPECT_EQ(window.messages[0].caption, "ERROR");
    EXPECT_EQ(window.messages[0].icon, MessageIcon::Warning);
    EXPECT_THAT(window.statuses, ElementsAre("before"));
    EXPECT_THAT(window.phases, ElementsAre(RunPhase::Started));
    EXPECT_TRUE(window.processEnabled);
  }
  EXPECT_FALSE(std::filesystem::exists(folder.Path() / "LockBoxFile.txt"));
}

TEST_F(LookupRunTest, TypedNumbersGiveExactReportsAndTheTotal) {
  folder.Write("lender.csv", LenderFile({{"0123-456", "1532.10"},
                                         {"AB12", "1.00"},
                                         {"0777", "10.25"},
                                         {"0777", "20.50"},
                                         {"0999", "5"},
                                         {"0777", "-0.75"}}));
  window.dataPath = u"lender.csv";
  window.list.SetText(
      u"0123-456  \t\r\n"  // trailing blanks go
      u" 0123-456\r\n"     // leading blanks stay, so no match
      u"ab12\r\n"          // letter case counts
      u"\r\n"              // an empty line is reported nowhere
      u"0777\r\n"
      u"parcel\r\n"  // the header row is a row like any other
      u"0123-456\r\n");
  Run();

  const std::string pad12(12, ' ');
  EXPECT_EQ(folder.Read("LockBoxFile.txt"), "0123-456 " + pad12 +
                                                "1532.10\r\n"
                                                "0777" +
                                                std::string(15, ' ') +
                                                "10.25\r\n"
                                                "0777" +
                                                std::string(15, ' ') +
                                                "20.50\r\n"
                                                "0777" +
                                                std::string(15, ' ') +
                                                "-0.75\r\n"
                                                "parcel" +
                                                std::string(12, ' ') +
                                                "totaldue\r\n"
                                                "0123-456 " +
                                                pad12 + "1532.10\r\n");
  EXPECT_EQ(folder.Read("LockBoxNotFound.txt"), " 0123-456\r\nab12\r\n");
  // "0123-456" listed twice and " 0123-456" set off checks, told after the total.
  ASSERT_EQ(window.messages.size(), 2u);
  EXPECT_EQ(window.messages[0].text, "Total: 3094.20");
  EXPECT_EQ(window.messages[0].caption, "Total");
  EXPECT_EQ(window.messages[0].icon, MessageIcon::None);
  EXPECT_EQ(window.messages[1].caption, "Check the list");
  EXPECT_EQ(window.messages[1].icon, MessageIcon::Warning);
  EXPECT_THAT(window.statuses, ElementsAre("Trimming Lender File...", "0 of 7", "7 of 7",
                                           "Writing Files...", "Freeing Memory...", "Done"));
  EXPECT_THAT(
      window.phases,
      ElementsAre(RunPhase::Started, RunPhase::TableLoading, RunPhase::Trimming, RunPhase::Indexing,
                  RunPhase::LookingUp, RunPhase::Writing, RunPhase::Finished));
  EXPECT_TRUE(window.processEnabled);
}

TEST_F(LookupRunTest, ALookupFileReplacesTheTypedLinesAndProgressShowsEveryTenthLine) {
  folder.Write("lender.csv", LenderFile({{"5", "1.10"}}));
  std::string list;
  for (int i = 0; i < 25; ++i) list += std::to_string(i) + "\n";
  folder.Write("list.txt", list);
  window.dataPath = u"lender.csv";
  window.listPath = u"list.txt";
  window.list.SetText(u"typed\r\n");
  int pendingRuns = 0;
  window.onPendingEvents = [&] { ++pendingRuns; };
  Run();

  EXPECT_THAT(window.statuses,
              ElementsAre("Loading List...", "Trimming Lender File...", "0 of 25", "10 of 25",
                          "20 of 25", "25 of 25", "Writing Files...", "Freeing Memory...", "Done"));
  EXPECT_EQ(pendingRuns, 3);
  EXPECT_THAT(window.phases,
              ElementsAre(RunPhase::Started, RunPhase::ListLoading, RunPhase::TableLoading,
                          RunPhase::Trimming, RunPhase::Indexing, RunPhase::LookingUp,
                          RunPhase::Writing, RunPhase::Finished));
  EXPECT_EQ(window.messages.at(0).text, "Total: 1.10");
  EXPECT_EQ(folder.Read("LockBoxNotFound.txt").substr(0, 9), "0\r\n1\r\n2\r\n");
  EXPECT_EQ(window.list.LineCount(), 25);  // the loaded file stays in the box
}

TEST_F(LookupRunTest, BlankLinesOnlyWriteEmptyReports) {
  folder.Write("lender.csv", LenderFile({{"5", "1.10"}}));
  window.dataPath = u"lender.csv";
  window.list.SetText(u"  \r\n\r\n");
  Run();
  EXPECT_EQ(folder.Read("LockBoxFile.txt"), "");
  EXPECT_EQ(folder.Read("LockBoxNotFound.txt"), "");
  EXPECT_EQ(window.messages.at(0).text, "Total: 0.00");
}

TEST_F(LookupRunTest, LinesAreReadWhenTheirTurnComes) {
  folder.Write("lender.csv", LenderFile({{"a", "1"}, {"b", "2"}, {"z", "4"}}));
  window.dataPath = u"lender.csv";
  std::u16string list;
  for (int i = 0; i < 15; ++i) list += u"a\r\n";
  window.list.SetText(list);
  // At line 10 the user replaces the list by a shorter one: line 10 reads as "z", the rest as
  // empty lines beyond the end.
  window.onPendingEvents = [&] {
    if (window.list.LineCount() == 15 && window.statuses.back() == "10 of 15") {
      window.list.SetText(u"b\r\nb\r\nb\r\nb\r\nb\r\nb\r\nb\r\nb\r\nb\r\nb\r\nz\r\n");
    }
  };
  Run();
  EXPECT_EQ(window.messages.at(0).text, "Total: 14.00");
}

// Another program cuts the lender file short while the run takes the list's lines, after the
// first look and while the file is brought into memory: the run reports the change, and ends no
// other way (where the file is mapped, a read past its new end would otherwise end the program).
TEST_F(LookupRunTest, ALenderFileCutShortDuringTheRunIsReportedAsChanged) {
  std::vector<std::pair<std::string, std::string>> rows;
  for (int row = 0; row < 100000; ++row) rows.emplace_back(std::to_string(row), "1.00");
  const std::filesystem::path file = folder.Write("lender.csv", LenderFile(rows));
  window.dataPath = u"lender.csv";
  std::u16string list;
  for (int i = 0; i < 30; ++i) list += u"99999\r\n";
  window.list.SetText(list);
  window.onPendingEvents = [&] {
    if (window.statuses.back() == "10 of 30") std::filesystem::resize_file(file, 1000);
  };
  try {
    Run();
    ADD_FAILURE() << "no failure";
  } catch (const Exception& failure) {
    EXPECT_EQ(failure.what(), "The lender file \"" + folder.FullPath("lender.csv") +
                                  "\" changed while it was being read");
  }
  EXPECT_FALSE(std::filesystem::exists(folder.Path() / "LockBoxFile.txt"));
}

TEST_F(LookupRunTest, AFailedRunLeavesTheWindowUsableAndNothingBehind) {
  // No "totaldue" column: the first match fails, after other lines were already looked up.
  folder.Write("broken.csv", "parcel,owner,amount\r\n1,o,5\r\n2,o,6\r\n");
  folder.Write("lender.csv", LenderFile({{"2", "7.00"}}));
  window.dataPath = u"broken.csv";
  window.list.SetText(u"9\r\n2\r\n");
  try {
    Run();
    ADD_FAILURE() << "no failure";
  } catch (const EListError& failure) {
    EXPECT_STREQ(failure.what(), "List index out of bounds (-1)");
  }
  EXPECT_TRUE(window.processEnabled);
  EXPECT_FALSE(std::filesystem::exists(folder.Path() / "LockBoxFile.txt"));

  window.dataPath = u"lender.csv";
  Run();
  EXPECT_EQ(folder.Read("LockBoxFile.txt"), "2" + std::string(16, ' ') + "7.00\r\n");
  EXPECT_EQ(folder.Read("LockBoxNotFound.txt"), "9\r\n");
}

TEST_F(LookupRunTest, FailuresReachTheCallerWithTheirMessages) {
  folder.Write("noowner.csv", "parcel,totaldue\r\n1,5\r\n");
  std::filesystem::create_directory(folder.Path() / "LockBoxNotFound.txt");
  folder.Write("lender.csv", LenderFile({{"1", "1"}}));
  struct Case {
    std::u16string lender;
    std::string message;
  };
  const Case cases[] = {
      {u"missing.csv", "Cannot open file \"" + folder.FullPath("missing.csv") + "\". " +
                           testing::MissingFileText()},
      {u"noowner.csv", "List index out of bounds (-1)"},
      {u"lender.csv", "Cannot create file \"" + folder.FullPath("LockBoxNotFound.txt") + "\". " +
                          testing::FolderText()},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.message);
    window.dataPath = c.lender;
    window.list.SetText(u"1\r\n");
    try {
      Run();
      ADD_FAILURE() << "no failure";
    } catch (const Exception& failure) {
      EXPECT_EQ(failure.what(), c.message);
    }
    EXPECT_TRUE(window.processEnabled);
  }
}

// Paths keep every character, also those that 8-bit text lacks (Ł, ź) and a lone surrogate that a
// box may hold: the files open and a message names them. (A ZIP lender file's path reaches the
// archive step the same way: archive/tests/zip_lookup_run_test.cpp.)
// Linux takes any bytes in a name and Windows any code units, but Wine keeps its files on a Linux
// file system, where a lone surrogate has no form: there the list file is named without one.
TEST_F(LookupRunTest, PathsReachTheFileSystemWithEveryCharacter) {
  std::filesystem::create_directory(folder.PathOf("Łódź"));
  folder.Write("Łódź/lender.csv", LenderFile({{"1", "2.50"}}));
  folder.Write("Łódź/parcels \xED\xA0\x80.txt", "1\r\n2\r\n");
  const bool loneSurrogateKept =
      std::filesystem::exists(folder.PathOf("Łódź/parcels \xED\xA0\x80.txt"));
  if (!loneSurrogateKept) folder.Write("Łódź/parcels \xC5\xBA.txt", "1\r\n2\r\n");
  window.dataPath = u"Łódź/lender.csv";
  window.listPath = loneSurrogateKept ? u"Łódź/parcels \xD800.txt" : u"Łódź/parcels ź.txt";
  Run();
  EXPECT_EQ(window.messages.at(0).text, "Total: 2.50");
  EXPECT_EQ(folder.Read("LockBoxNotFound.txt"), "2\r\n");

  window.dataPath = u"Łódź/missing.csv";
  try {
    Run();
    ADD_FAILURE() << "no failure";
  } catch (const EFOpenError& failure) {
    EXPECT_EQ(failure.what(), "Cannot open file \"" + folder.FullPath("Łódź/missing.csv") + "\". " +
                                  testing::MissingFileText());
  }
}

}  // namespace
}  // namespace ostrivel::lookup
