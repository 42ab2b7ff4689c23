#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <regex>
#include <string>

#include "lookup/tests/lender_line.h"
#include "lookup/tests/temp_folder.h"

namespace {

using ostrivel::lookup::testing::LenderHeader;
using ostrivel::lookup::testing::LenderLine;
using ostrivel::lookup::testing::TempFolder;

struct Outcome {
  int exitCode;
  std::string out;
  std::string err;
};

constexpr const char* kStandardStreams = "< .stdin > .stdout 2> .stderr";

// Runs the real command in the folder, with the bytes as its standard input; the redirections may
// send a stream elsewhere.
Outcome RunBatch(const TempFolder& folder, const std::string& arguments,
                 const std::string& input = "",
                 const std::string& redirections = kStandardStreams) {
  folder.Write(".stdin", input);
  std::string command = "cd '" + folder.Path().string() + "' && '" OSTRIVEL_BATCH "' " + arguments +
                        " " + redirections;
  int status = std::system(command.c_str());
  Outcome outcome{WIFEXITED(status) ? WEXITSTATUS(status) : -1, folder.Read(".stdout"),
                  folder.Read(".stderr")};
  for (const char* name : {".stdin", ".stdout", ".stderr"})
    std::filesystem::remove(folder.Path() / name);
  return outcome;
}

const std::string kLender = LenderHeader() + LenderLine("0123-456", "\"Smith, John\"", "1532.10") +
                            LenderLine("0777", "Doe", "10.25") +
                            LenderLine("0777", "Roe", "\"20.50\"");

TEST(BatchCommand, WritesTheReportsAndPrintsTheTotal) {
  TempFolder folder;
  folder.Write("lender.csv", kLender);
  folder.Write("list.txt", "0123-456\n0999\n0777  \n");
  Outcome outcome = RunBatch(folder, "--lender lender.csv --lookup list.txt");
  EXPECT_EQ(outcome.exitCode, 0);
  EXPECT_EQ(outcome.out, "Total: 1562.85\n");
  EXPECT_EQ(outcome.err,
            "Loading List...\nTrimming Lender File...\n0 of 3\n3 of 3\nWriting Files...\n"
            "Freeing Memory...\nDone\n");
  EXPECT_EQ(folder.Read("LockBoxFile.txt"),
            "0123-456             1532.10\r\n"
            "0777               10.25\r\n"
            "0777               20.50\r\n");
  EXPECT_EQ(folder.Read("LockBoxNotFound.txt"), "0999\r\n");
}

TEST(BatchCommand, ReadsTheListFromStandardInputQuietly) {
  TempFolder folder;
  folder.Write("lender.csv", kLender);
  Outcome outcome = RunBatch(folder, "--quiet --lookup - --lender lender.csv",
                             "\xEF\xBB\xBF"
                             "0777\r0123-456");
  EXPECT_EQ(outcome.exitCode, 0);
  EXPECT_EQ(outcome.out, "Total: 1562.85\n");
  EXPECT_EQ(outcome.err, "");
}

TEST(BatchCommand, TimingsGiveEveryPhaseOfAFinishedRun) {
  TempFolder folder;
  folder.Write("lender.csv", kLender);
  folder.Write("list.txt", "0777\n");
  const std::string time = " +[0-9]+\\.[0-9]{3} s\n";
  Outcome outcome = RunBatch(folder, "--quiet --timings --lender lender.csv --lookup list.txt");
  EXPECT_EQ(outcome.exitCode, 0);
  EXPECT_TRUE(std::regex_match(
      outcome.err,
      std::regex("list load" + time + "table load" + time + "column removal" + time + "index" +
                 time + "lookup" + time + "report writing" + time + "whole run" + time)))
      << outcome.err;
}

// Standard input named by "-" is a lookup file: an empty text is an empty list, and the run
// completes with two empty reports.
TEST(BatchCommand, AnEmptyStandardInputIsAnEmptyList) {
  TempFolder folder;
  folder.Write("lender.csv", kLender);
  // No bytes, a byte-order mark alone, and a text cut at its leading U+0000.
  const std::string inputs[] = {"", "\xEF\xBB\xBF",
                                std::string("\0"
                                            "0777\n",
                                            6)};
  for (const std::string& input : inputs) {
    SCOPED_TRACE(testing::PrintToString(input));
    Outcome outcome = RunBatch(folder, "--quiet --lender lender.csv --lookup -", input);
    EXPECT_EQ(outcome.exitCode, 0);
    EXPECT_EQ(outcome.out, "Total: 0.00\n");
    EXPECT_EQ(outcome.err, "");
    EXPECT_EQ(folder.Read("LockBoxFile.txt"), "");
    EXPECT_EQ(folder.Read("LockBoxNotFound.txt"), "");
  }
  Outcome missing = RunBatch(folder, "--quiet --lender missing.csv --lookup -");
  EXPECT_EQ(missing.exitCode, 1);
  EXPECT_EQ(missing.err, "Cannot open file \"" + (folder.Path() / "missing.csv").string() +
                             "\". No such file or directory.\n");
}

TEST(BatchCommand, StreamsThatFailStopTheCommandWithExitOne) {
  TempFolder folder;
  folder.Write("lender.csv", kLender);
  struct Case {
    const char* title;
    std::string redirections;
    bool reports;  // whether the run got as far as writing them
    std::string out;
    std::string err;
  };
  const Case cases[] = {
      {"standard input a folder", "< . > .stdout 2> .stderr", false, "",
       "Cannot open file \"/dev/stdin\". Is a directory.\n"},
      {"standard output full", "< .stdin > /dev/full 2> .stderr", true, "",
       "Cannot write to standard output.\n"},
      {"standard error full", "< .stdin > .stdout 2> /dev/full", true,
       "Total: 0.00\nCannot write to standard error.\n", ""},
  };
  if (!std::filesystem::is_character_file("/dev/full")) GTEST_SKIP() << "no /dev/full here";
  for (const Case& c : cases) {
    SCOPED_TRACE(c.title);
    std::filesystem::remove(folder.Path() / "LockBoxFile.txt");
    Outcome outcome = RunBatch(folder, "--lender lender.csv --lookup -", "0999\n", c.redirections);
    EXPECT_EQ(outcome.exitCode, 1);
    EXPECT_EQ(outcome.out, c.out);
    EXPECT_EQ(outcome.err.substr(outcome.err.find_last_of('\n', outcome.err.size() - 2) + 1),
              c.err);
    EXPECT_EQ(std::filesystem::exists(folder.Path() / "LockBoxFile.txt"), c.reports);
  }
  Outcome help = RunBatch(folder, "--help", "", "> /dev/full 2> .stderr");
  EXPECT_EQ(help.exitCode, 1);
  EXPECT_EQ(help.err, "Cannot write to standard output.\n");
}

TEST(BatchCommand, MissingInputsAndUsageErrorsExitTwoAndWriteNothing) {
  TempFolder folder;
  folder.Write("lender.csv", kLender);
  struct Case {
    std::string arguments;
    std::string errStart;
  };
  const Case cases[] = {
      {"--lender lender.csv",
       "The following Errors have occured:\n\n"
       "   - You Must Select a Lookup File or Type a List of Parcel Numbers.\n"},
      {"--lookup -",
       "The following Errors have occured:\n\n"
       "   - You Must Select a Lender File to Search.\n"},
      {"--lender", "ostrivel-batch: option --lender needs a value\n\nUsage:"},
      {"--lender lender.csv --fast", "ostrivel-batch: unknown option --fast\n\nUsage:"},
      {"", "ostrivel-batch: no lender file given\n\nUsage:"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.arguments);
    Outcome outcome = RunBatch(folder, c.arguments, "0777\n");
    EXPECT_EQ(outcome.exitCode, 2);
    EXPECT_EQ(outcome.err.substr(0, c.errStart.size()), c.errStart);
    EXPECT_EQ(outcome.out, "");
    EXPECT_FALSE(std::filesystem::exists(folder.Path() / "LockBoxFile.txt"));
  }
}

TEST(BatchCommand, AFailedRunExitsOneWithTheMessage) {
  TempFolder folder;
  folder.Write("noowner.csv", "parcel,totaldue\r\n1,2\r\n");
  struct Case {
    std::string arguments;
    std::string err;
  };
  const Case cases[] = {
      {"--quiet --lender missing.csv --lookup -", "Cannot open file \"" +
                                                      (folder.Path() / "missing.csv").string() +
                                                      "\". No such file or directory.\n"},
      {"--quiet --lender noowner.csv --lookup -", "List index out of bounds (-1)\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.arguments);
    Outcome outcome = RunBatch(folder, c.arguments, "1\n");
    EXPECT_EQ(outcome.exitCode, 1);
    EXPECT_EQ(outcome.err, c.err);
    EXPECT_EQ(outcome.out, "");
    EXPECT_FALSE(std::filesystem::exists(folder.Path() / "LockBoxFile.txt"));
  }
}

TEST(BatchCommand, OnATerminalDrawsTheLookupsProgressOnOneLine) {
  if (std::system("command -v script >/dev/null") != 0) GTEST_SKIP() << "script is not installed";
  TempFolder folder;
  folder.Write("lender.csv", kLender);
  folder.Write("list.txt", "0123-456\n0999\n0777\n");
  // `script` runs the command on a pseudo-terminal and copies what it writes there, with each
  // line feed turned into CR LF.
  std::string command = "cd '" + folder.Path().string() +
                        "' && script -qefc \"'" OSTRIVEL_BATCH
                        "' --lender lender.csv --lookup list.txt\" /dev/null > .terminal";
  ASSERT_EQ(std::system(command.c_str()), 0);
  EXPECT_EQ(folder.Read(".terminal"),
            "Loading List...\r\nTrimming Lender File...\r\n"
            "\r\x1b[KLooking up  0 of 3  [                              ]    0%"
            "\r\x1b[KLooking up  3 of 3  [##############################]  100%\r\n"
            "Writing Files...\r\nTotal: 1562.85\r\nFreeing Memory...\r\nDone\r\n");
}

TEST(BatchCommand, PrintsHelpAndVersion) {
  TempFolder folder;
  Outcome help = RunBatch(folder, "--help");
  EXPECT_EQ(help.exitCode, 0);
  EXPECT_EQ(help.out.substr(0, 6), "Usage:");
  Outcome version = RunBatch(folder, "--version");
  EXPECT_EQ(version.exitCode, 0);
  EXPECT_EQ(version.out.substr(0, 15), "ostrivel-batch ");
}

}  // namespace
