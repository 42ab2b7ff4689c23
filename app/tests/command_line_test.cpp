// The window program's answers to --help and --version: on standard output, without a window,
// and on a terminal that has no display.

#include <gtest/gtest.h>
#include <stdlib.h>

#include <optional>
#include <regex>
#include <string>
#include <vector>

#include "lookup/tests/child_process.h"
#include "lookup/tests/temp_folder.h"

namespace {

using ostrivel::lookup::testing::ChildOutcome;
using ostrivel::lookup::testing::TempFolder;

// Leaves an environment variable out while it lives, as a terminal reached over the network has
// no display to offer.
class UnsetVariable {
 public:
  explicit UnsetVariable(const char* name) : name_(name) {
    if (const char* value = getenv(name)) value_ = value;
    unsetenv(name);
  }
  ~UnsetVariable() {
    if (value_) setenv(name_, value_->c_str(), 1);
  }

 private:
  const char* name_;
  std::optional<std::string> value_;
};

TEST(WindowCommandLine, AnswersHelpAndVersionWithoutOpening) {
  const UnsetVariable display("DISPLAY"), wayland("WAYLAND_DISPLAY"), platform("QT_QPA_PLATFORM");
  TempFolder folder;
  folder.Write("lender.csv", "");
  auto run = [&](const std::vector<std::string>& arguments) {
    SCOPED_TRACE(testing::PrintToString(arguments));
    const ChildOutcome outcome =
        ostrivel::lookup::testing::RunChild(OSTRIVEL_WINDOW, arguments, folder.Path(), "");
    EXPECT_EQ(outcome.exitCode, 0) << outcome.err;
    EXPECT_EQ(outcome.err, "");
    return outcome.out;
  };
  const std::string help = run({"--help"});
  EXPECT_EQ(help.substr(0, 35), "Usage: ostrivel [LENDER [LOOKUP]]\n ") << help;
  EXPECT_NE(help.find("  --version"), std::string::npos) << help;
  const std::string version = run({"--version"});
  EXPECT_TRUE(std::regex_match(version, std::regex("ostrivel [0-9]+\\.[0-9]+\\.[0-9]+\n")))
      << version;
  // Either is answered wherever it stands, help before version, and beside a toolkit's options.
  EXPECT_EQ(run({"lender.csv", "--help"}), help);
  EXPECT_EQ(run({"--version", "--help"}), help);
  EXPECT_EQ(run({"-platform", "offscreen", "--version"}), version);
}

}  // namespace
