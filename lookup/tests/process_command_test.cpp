// The Process command as the windows give it, without a window: a click during a run, a close
// during a run, and a failed run, each through the events the run handles as it goes.

#include "lookup/run/process_command.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <exception>
#include <string>
#include <vector>

#include "lookup/errors/errors.h"
#include "lookup/tests/lender_line.h"
#include "lookup/tests/recording_window.h"
#include "lookup/tests/temp_folder.h"

namespace ostrivel::lookup {
namespace {

using testing::LenderHeader;
using testing::LenderLine;
using testing::RecordingWindow;
using testing::TempFolder;

class ProcessCommandTest : public ::testing::Test {
 protected:
  ProcessCommandTest() {
    folder.Write("lender.csv", LenderHeader() + LenderLine("7", "\"Smith, John\"", "2.50"));
    window.dataPath = u"lender.csv";
    // Enough lines for the run to handle pending events several times on its way.
    std::u16string lines;
    for (int line = 0; line < 25; ++line) lines += u"7\r\n";
    window.list.SetText(lines);
  }

  // Runs the command, keeping every failure it reports and the hint given with it.
  bool Run() {
    return command.Run(window, [this](std::exception_ptr failure, const std::string& hint) {
      failures.push_back(failure);
      hints.push_back(hint);
    });
  }

  // The text of the last "Total" box: the list's 25 repeats set off a check, whose box comes after.
  std::string LastTotal() const {
    for (auto message = window.messages.rbegin(); message != window.messages.rend(); ++message) {
      if (message->caption == "Total") return message->text;
    }
    return "";
  }

  long RunsStarted() const {
    return std::count(window.phases.begin(), window.phases.end(), RunPhase::Started);
  }

  TempFolder folder;
  RecordingWindow window;
  ProcessCommand command;
  std::vector<std::exception_ptr> failures;
  std::vector<std::string> hints;
};

TEST_F(ProcessCommandTest, AClickDuringARunStartsNoSecondRun) {
  int clicks = 0;
  window.onPendingEvents = [&] {
    if (++clicks > 2) return;
    EXPECT_FALSE(Run()) << "a click during the run asked the window to close";
  };
  EXPECT_FALSE(Run());
  EXPECT_GT(clicks, 2);
  EXPECT_EQ(RunsStarted(), 1);
  EXPECT_EQ(LastTotal(), "Total: 62.50");

  window.onPendingEvents = nullptr;
  EXPECT_FALSE(Run());
  EXPECT_EQ(RunsStarted(), 2) << "the guard outlived the run";
  EXPECT_TRUE(failures.empty());
}

TEST_F(ProcessCommandTest, ACloseDuringARunWaitsForTheRunToEnd) {
  EXPECT_TRUE(command.MayClose()) << "no run, nothing to wait for";
  window.onPendingEvents = [&] { EXPECT_FALSE(command.MayClose()); };
  EXPECT_TRUE(Run()) << "the window was not told to close once the run ended";
  EXPECT_EQ(LastTotal(), "Total: 62.50");
  EXPECT_EQ(folder.Read("LockBoxNotFound.txt"), "");

  window.onPendingEvents = nullptr;
  EXPECT_FALSE(Run()) << "a close asked for during one run closed the window after the next";
  EXPECT_TRUE(command.MayClose());
}

TEST_F(ProcessCommandTest, AFailedRunIsReportedAndTheNextRunStartsClean) {
  // Without a "totaldue" column the run fails at its first match, after the list's lines.
  folder.Write("no-totals.csv",
               LenderLine("parcel", "owner", "total") + LenderLine("7", "\"Smith, John\"", "2.50"));
  window.dataPath = u"no-totals.csv";
  window.onPendingEvents = [&] { EXPECT_FALSE(command.MayClose()); };
  EXPECT_TRUE(Run()) << "a close asked for during a failed run was lost";
  ASSERT_EQ(failures.size(), 1u);
  EXPECT_THROW(std::rethrow_exception(failures[0]), EListError);
  EXPECT_TRUE(window.processEnabled);
  // The report hears the run's own hint for the failure.
  window.onPendingEvents = nullptr;
  const std::string hint = ProcessClickResult(window).failureHint;
  EXPECT_NE(hint, "") << "the run gave no hint for a lender file without \"totaldue\"";
  EXPECT_EQ(hints[0], hint);

  // A report that passes the failure on leaves the command able to run again.
  const auto passOn = [](std::exception_ptr failure, const std::string&) {
    std::rethrow_exception(failure);
  };
  EXPECT_ANY_THROW((void)command.Run(window, passOn));
  window.dataPath = u"lender.csv";
  EXPECT_FALSE(Run());
  EXPECT_EQ(LastTotal(), "Total: 62.50");
}

}  // namespace
}  // namespace ostrivel::lookup
