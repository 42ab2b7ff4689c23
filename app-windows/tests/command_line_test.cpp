// The Windows window program's answers to --help and --version: on the standard output it was
// given, without opening.

#include <gtest/gtest.h>

#include <regex>
#include <string>
#include <vector>

#include "lookup/tests/child_process.h"
#include "lookup/tests/temp_folder.h"

namespace {

using ostrivel::lookup::testing::ChildOutcome;
using ostrivel::lookup::testing::TempFolder;

TEST(WindowCommandLine, AnswersHelpAndVersionOnItsStandardOutput) {
  TempFolder folder;
  // Uses EXPECT rather than ASSERT, which cannot leave a function that returns a value, so the
  // output comes back even after a failed check.
  auto run = [&](const std::vector<std::string>& arguments) {
    SCOPED_TRACE(testing::PrintToString(arguments));
    const ChildOutcome outcome =
        ostrivel::lookup::testing::RunChild(OSTRIVEL_WINDOW, arguments, folder.Path(), "");
    EXPECT_EQ(outcome.exitCode, 0);
    EXPECT_EQ(outcome.err, "");
    return outcome.out;
  };
  const std::string help = run({"--help"});
  // The 35 characters run through the line break and the first blank of the next line; the
  // remaining help text may change freely.
  EXPECT_EQ(help.substr(0, 35), "Usage: ostrivel [LENDER [LOOKUP]]\n ") << help;
  const std::string version = run({"--version"});
  EXPECT_TRUE(std::regex_match(version, std::regex("ostrivel [0-9]+\\.[0-9]+\\.[0-9]+\n")))
      << version;
  // The test never writes lender.csv, and --help after a file name must still give the same text.
  EXPECT_EQ(run({"lender.csv", "--help"}), help);
}

}  // namespace
