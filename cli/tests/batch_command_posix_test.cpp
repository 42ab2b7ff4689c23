// The batch command's streams as only POSIX systems offer them: a full device, a folder as standard
// input, a pseudo-terminal.

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "cli/tests/batch_lender.h"
#include "lookup/tests/temp_folder.h"

namespace {

using ostrivel::cli::testing::kLender;
using ostrivel::lookup::testing::TempFolder;

struct Outcome {
  int exitCode;
  std::string out;
  std::string err;
};

constexpr const char* kStandardStreams = "< .stdin > .stdout 2> .stderr";

// Runs the real command in the folder through the shell, with the bytes as its standard input; the
// redirections may send a stream elsewhere.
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

TEST(BatchCommandOnPosix, StreamsThatFailStopTheCommandWithExitOne) {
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

TEST(BatchCommandOnPosix, OnATerminalDrawsTheLookupsProgressOnOneLine) {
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
            "Writing Files...\r\nTotal: 1562.85\r\nFreeing Memory...\r\nDone\r\n"
            "2 numbers found, 1 not found: 3 rows written to \"" +
                (folder.Path() / "LockBoxFile.txt").string() + "\", 1 number to \"" +
                (folder.Path() / "LockBoxNotFound.txt").string() + "\"\r\n");
}

}  // namespace
