// The batch command's binary run as a script would run it: its reports, total, warnings and
// timings, standard input as the list, and its exit codes.

#include <gtest/gtest.h>

#include <regex>
#include <string>

#include "cli/tests/batch_lender.h"
#include "lookup/tests/child_process.h"
#include "lookup/tests/system_texts.h"
#include "lookup/tests/temp_folder.h"

namespace {

using ostrivel::cli::testing::kLender;
using ostrivel::lookup::testing::ChildOutcome;
using ostrivel::lookup::testing::MissingFileText;
using ostrivel::lookup::testing::TempFolder;

// Runs the real command in the folder, with the bytes as its standard input.
ChildOutcome RunBatch(const TempFolder& folder, const std::string& arguments,
                      const std::string& input = "") {
  return ostrivel::lookup::testing::RunChild(
      OSTRIVEL_BATCH, ostrivel::lookup::testing::SplitArguments(arguments), folder.Path(), input);
}

TEST(BatchCommand, WritesTheReportsAndPrintsTheTotal) {
  TempFolder folder;
  folder.Write("lender.csv", kLender);
  folder.Write("list.txt", "0123-456\n0999\n0777  \n");
  ChildOutcome outcome = RunBatch(folder, "--lender lender.csv --lookup list.txt");
  EXPECT_EQ(outcome.exitCode, 0);
  EXPECT_EQ(outcome.out, "Total: 1562.85\n");
  EXPECT_EQ(outcome.err,
            "Loading List...\nTrimming Lender File...\n0 of 3\n3 of 3\nWriting Files...\n"
            "Freeing Memory...\nDone\n"
            "2 numbers found, 1 not found: 3 rows written to \"" +
                (folder.Path() / "LockBoxFile.txt").string() + "\", 1 number to \"" +
                (folder.Path() / "LockBoxNotFound.txt").string() + "\"\n");
  EXPECT_EQ(folder.Read("LockBoxFile.txt"),
            "0123-456             1532.10\r\n"
            "0777               10.25\r\n"
            "0777               20.50\r\n");
  EXPECT_EQ(folder.Read("LockBoxNotFound.txt"), "0999\r\n");
}

// Amounts the rule reads only in part give the reports and total they always gave, and a warning
// that names them, also when quiet; the run still completes.
TEST(BatchCommand, WarnsOfAmountsCountedOnlyInPart) {
  using ostrivel::lookup::testing::LenderHeader;
  using ostrivel::lookup::testing::LenderLine;
  TempFolder folder;
  std::string lender = LenderHeader() + LenderLine("A", "o", "\"1,234.56\"") +
                       LenderLine("B", "o", "$1234.56") + LenderLine("C", "o", "12.50 USD") +
                       LenderLine("D", "o", "7.00");
  for (int row = 0; row < 5; ++row)
    lender += LenderLine("E", "o",
                         "\xA3"
                         "3");
  folder.Write("lender.csv", lender);
  folder.Write("list.txt", "D\nA\nB\nC\nE\n");
  for (const char* quiet : {"", "--quiet "}) {
    SCOPED_TRACE(quiet);
    ChildOutcome outcome =
        RunBatch(folder, std::string(quiet) + "--lender lender.csv --lookup list.txt");
    EXPECT_EQ(outcome.exitCode, 0);
    EXPECT_EQ(outcome.out, "Total: 20.50\n");
    const std::string warning =
        "Warning: 8 found rows have total-due texts that the total counts only in part (digit "
        "grouping, a currency sign, other text):\n"
        "  A \"1,234.56\" counted as 1.00\n"
        "  B \"$1234.56\" counted as 0.00\n"
        "  C \"12.50 USD\" counted as 12.50\n"
        "  E \"\xC2\xA3"
        "3\" counted as 0.00\n"
        "  E \"\xC2\xA3"
        "3\" counted as 0.00\n"
        "  and 3 more\n";
    EXPECT_NE(outcome.err.find(warning), std::string::npos) << outcome.err;
    auto found = [](const std::string& parcel, const std::string& due) {
      return parcel + " " + std::string(19 - due.size(), ' ') + due + "\r\n";
    };
    std::string expected = found("D", "7.00") + found("A", "1,234.56") + found("B", "$1234.56") +
                           found("C", "12.50 USD");
    for (int row = 0; row < 5; ++row)
      expected += found("E",
                        "\xA3"
                        "3");
    EXPECT_EQ(folder.Read("LockBoxFile.txt"), expected);
  }
}

TEST(BatchCommand, ReadsTheListFromStandardInputQuietly) {
  TempFolder folder;
  folder.Write("lender.csv", kLender);
  ChildOutcome outcome = RunBatch(folder, "--quiet --lookup - --lender lender.csv",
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
  ChildOutcome outcome =
      RunBatch(folder, "--quiet --timings --lender lender.csv --lookup list.txt");
  EXPECT_EQ(outcome.exitCode, 0);
  EXPECT_TRUE(std::regex_match(
      outcome.err,
      std::regex("list load" + time + "table load" + time + "column removal" + time + "index" +
                 time + "lookup" + time + "report writing" + time + "whole run" + time)))
      << outcome.err;
}

// Standard input named by "-" is a lookup file: an empty text is an empty list, and the run
// completes with two empty reports and the warning that the list holds no number.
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
    ChildOutcome outcome = RunBatch(folder, "--quiet --lender lender.csv --lookup -", input);
    EXPECT_EQ(outcome.exitCode, 0);
    EXPECT_EQ(outcome.out, "Total: 0.00\n");
    EXPECT_EQ(outcome.err,
              "Warning: The list holds no parcel number: its lines are all empty or blank.\n");
    EXPECT_EQ(folder.Read("LockBoxFile.txt"), "");
    EXPECT_EQ(folder.Read("LockBoxNotFound.txt"), "");
  }
  ChildOutcome missing = RunBatch(folder, "--quiet --lender missing.csv --lookup -");
  EXPECT_EQ(missing.exitCode, 1);
  EXPECT_EQ(missing.err, "Cannot open file \"" + (folder.Path() / "missing.csv").string() + "\". " +
                             MissingFileText() + ".\n");
}

// A usage error is one line that says what is wrong and where to look, with exit status 2 and
// nothing run; a lender file left out is the run's own missing input.
TEST(BatchCommand, UsageErrorsAreOneLineAndExitTwoWithoutARun) {
  TempFolder folder;
  folder.Write("lender.csv", kLender);
  folder.Write("list.txt", "0777\n");
  struct Case {
    std::string arguments;
    std::string wrong;  // what the line says is wrong
  };
  const Case cases[] = {
      {"", "no lender file and no lookup list given"},
      {"--lender lender.csv", "option --lookup is required (--lookup - reads standard input)"},
      {"--lender", "option --lender needs a value"},
      {"--lookup list.txt --lender=", "option --lender needs a value"},
      {"--lender lender.csv --lookup list.txt --fast", "unknown option --fast"},
      {"--lender lender.csv --lookup list.txt --fast=1", "unknown option --fast"},
      {"--lender lender.csv --lookup list.txt -q", "unknown option -q"},
      {"--lender lender.csv list.txt", "unexpected argument list.txt"},
      {"--lender lender.csv --lookup list.txt --lookup list.txt", "option --lookup given twice"},
      {"--lender=lender.csv --lookup list.txt --lender lender.csv", "option --lender given twice"},
      {"--quiet --lender lender.csv --lookup list.txt --quiet", "option --quiet given twice"},
      {"-h --help", "option --help given twice"},
      {"--lender lender.csv --lookup list.txt --quiet=yes", "option --quiet takes no value"},
      {"--help --fast", "unknown option --fast"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.arguments);
    ChildOutcome outcome = RunBatch(folder, c.arguments, "0777\n");
    EXPECT_EQ(outcome.exitCode, 2);
    EXPECT_EQ(outcome.err, "ostrivel-batch: " + c.wrong + "\nTry 'ostrivel-batch --help'\n");
    EXPECT_EQ(outcome.out, "");
    EXPECT_FALSE(std::filesystem::exists(folder.Path() / "LockBoxFile.txt"));
  }
  ChildOutcome noLender = RunBatch(folder, "--lookup -", "0777\n");
  EXPECT_EQ(noLender.exitCode, 2);
  EXPECT_EQ(noLender.err,
            "The following Errors have occured:\n\n"
            "   - You Must Select a Lender File to Search.\n");
  EXPECT_EQ(noLender.out, "");
  EXPECT_FALSE(std::filesystem::exists(folder.Path() / "LockBoxFile.txt"));
}

// Each way of writing the options that people expect gives the run or the answer its long form
// gives.
TEST(BatchCommand, TakesTheShortAndTheEqualsForms) {
  TempFolder folder;
  folder.Write("lender.csv", kLender);
  folder.Write("list=1.txt", "0777\n");
  const ChildOutcome help = RunBatch(folder, "--help");
  const ChildOutcome version = RunBatch(folder, "--version");
  struct Case {
    std::string arguments;
    std::string out;
  };
  const Case cases[] = {
      {"-h", help.out},
      {"--lender lender.csv --lookup list=1.txt --help", help.out},
      {"--version -h", help.out},
      {"-V", version.out},
      {"--quiet -V", version.out},
      {"--quiet --lender=lender.csv --lookup=list=1.txt", "Total: 30.75\n"},
      {"--quiet --lookup=- --lender lender.csv", "Total: 1532.10\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.arguments);
    ChildOutcome outcome = RunBatch(folder, c.arguments, "0123-456\n");
    EXPECT_EQ(outcome.exitCode, 0);
    EXPECT_EQ(outcome.out, c.out);
    EXPECT_EQ(outcome.err, "");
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
                                                      "\". " + MissingFileText() + ".\n"},
      {"--quiet --lender noowner.csv --lookup -",
       "List index out of bounds (-1)\n"
       "The lender file's first line has the cells \"parcel\" and \"totaldue\", none of which "
       "reads \"owner\". The column names must match exactly, in lower case.\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.arguments);
    ChildOutcome outcome = RunBatch(folder, c.arguments, "1\n");
    EXPECT_EQ(outcome.exitCode, 1);
    EXPECT_EQ(outcome.err, c.err);
    EXPECT_EQ(outcome.out, "");
    EXPECT_FALSE(std::filesystem::exists(folder.Path() / "LockBoxFile.txt"));
  }
}

// The system's message stays as it is, on its own line; the hint follows it on the next.
TEST(BatchCommand, AFailureIsFollowedByItsHint) {
  TempFolder folder;
  folder.Write("lender.csv", kLender);
  folder.Write("list.txt", "0123-456\n0999\n");
  ChildOutcome outcome = RunBatch(folder, "--lender list.txt --lookup lender.csv");
  EXPECT_EQ(outcome.exitCode, 1);
  EXPECT_EQ(outcome.out, "");
  const std::string message = "List index out of bounds (-1)\n";
  const std::string hint =
      "The two files seem to be given the wrong way round: the lookup file's first line names "
      "columns such as \"owner\" or \"totaldue\", as a lender file's does, and the lender file "
      "reads like a list of parcel numbers. Give the lender's table as the lender file and the "
      "list of parcel numbers as the lookup file.\n";
  ASSERT_GE(outcome.err.size(), message.size() + hint.size()) << outcome.err;
  EXPECT_EQ(outcome.err.substr(outcome.err.size() - message.size() - hint.size()), message + hint)
      << outcome.err;
}

// The exit status of a run whose reports cannot be put in place, from the program itself: a folder
// where the found report should go.
TEST(BatchCommand, ReportsThatCannotBeWrittenExitOneWithoutATotal) {
  TempFolder folder;
  folder.Write("lender.csv", kLender);
  std::filesystem::create_directory(folder.Path() / "LockBoxFile.txt");
  ChildOutcome outcome = RunBatch(folder, "--quiet --lender lender.csv --lookup -", "1\n");
  EXPECT_EQ(outcome.exitCode, 1);
  const std::string start =
      "Cannot create file \"" + (folder.Path() / "LockBoxFile.txt").string() + "\". ";
  EXPECT_EQ(outcome.err.substr(0, start.size()), start) << outcome.err;
  EXPECT_EQ(outcome.out, "") << "a total shown for reports that were not written";
  EXPECT_TRUE(std::filesystem::is_directory(folder.Path() / "LockBoxFile.txt"));
  EXPECT_FALSE(std::filesystem::exists(folder.Path() / "LockBoxNotFound.txt"));
}

TEST(BatchCommand, PrintsHelpAndVersion) {
  TempFolder folder;
  ChildOutcome help = RunBatch(folder, "--help");
  EXPECT_EQ(help.exitCode, 0);
  EXPECT_EQ(help.out.substr(0, 6), "Usage:");
  // What a first use needs to know: both files are needed, and how the list comes from a pipe.
  EXPECT_NE(help.out.find("--lender and --lookup are both required"), std::string::npos);
  EXPECT_NE(help.out.find("- reads standard input"), std::string::npos);
  EXPECT_EQ(help.err, "");
  ChildOutcome version = RunBatch(folder, "--version");
  EXPECT_EQ(version.exitCode, 0);
  EXPECT_TRUE(
      std::regex_match(version.out, std::regex("ostrivel-batch [0-9]+\\.[0-9]+\\.[0-9]+\n")))
      << version.out;
}

// --strict changes no status of a run that sets off no check; --json puts the object in place of
// the total line and leaves standard error as it is.
TEST(BatchCommand, StrictAndJsonLeaveACleanRunAsItWas) {
  TempFolder folder;
  folder.Write("lender.csv", kLender);
  folder.Write("list.txt", "0123-456\n0777\n");
  const ChildOutcome plain = RunBatch(folder, "--lender lender.csv --lookup list.txt");
  ChildOutcome strict = RunBatch(folder, "--strict --lender lender.csv --lookup list.txt");
  EXPECT_EQ(strict.exitCode, 0);
  EXPECT_EQ(strict.out, plain.out);
  EXPECT_EQ(strict.err, plain.err);
  ChildOutcome json = RunBatch(folder, "--json --strict --lender lender.csv --lookup list.txt");
  EXPECT_EQ(json.exitCode, 0);
  EXPECT_EQ(json.out.substr(0, 1), "{");
  EXPECT_EQ(json.out.find("Total:"), std::string::npos);
  EXPECT_EQ(json.err, plain.err);
  ChildOutcome quiet = RunBatch(folder, "--json --quiet --lender lender.csv --lookup list.txt");
  EXPECT_EQ(quiet.out, json.out);
  EXPECT_EQ(quiet.err, "");
}

}  // namespace
