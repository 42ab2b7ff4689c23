// What the batch command prints once a run is over and the status it exits with, for results made
// by hand: checks that fired, a failure with its hint, counts that need a plural or not.

#include "cli/run_ending.h"

#include <gtest/gtest.h>

#include <new>
#include <sstream>
#include <string>
#include <vector>

#include "cli/batch_listener.h"
#include "cli/run_json.h"
#include "lookup/errors/errors.h"

namespace ostrivel::cli {
namespace {

using lookup::CheckKind;
using lookup::ListCheck;
using lookup::RunResult;

// Two checks as the run tells them: texts of more than one line, with a case that holds a quote.
std::vector<ListCheck> TwoChecks() {
  // The number in the second example holds a backslash and an n, not a line break, so it stays on
  // one line. The second check has no examples and a text of one line, the shortest form a warning
  // takes.
  return {
      {CheckKind::ListedMoreThanOnce,
       2,
       {"0777 listed 2 times, 61.50 in the total", "A\\n1 listed 3 times, 0.00 in the total"},
       "2 numbers are listed more than once, and counted each time:\n"
       "  0777 listed 2 times, 61.50 in the total\n"
       "  A\\n1 listed 3 times, 0.00 in the total"},
      {CheckKind::NothingFound, 1, {}, "None of the list's 4 numbers was found."},
  };
}

// Leaves `checks` empty, so a result made here carries no warning until a test adds some.
RunResult Finished(std::uint64_t foundNumbers, std::uint64_t foundLines,
                   std::uint64_t notFoundLines) {
  RunResult result;
  result.outcome = RunResult::Outcome::Finished;
  result.foundNumbers = foundNumbers;
  result.foundLines = foundLines;
  result.notFoundLines = notFoundLines;
  result.total = 61.5;
  result.foundReport = "/clerk/Dec 2026/LockBoxFile.txt";
  result.notFoundReport = "/clerk/Dec 2026/LockBoxNotFound.txt";
  return result;
}

// The exception travels beside its message because the ending depends on its type too: memory
// running out is told in words other than the message given here.
RunResult Failed(std::exception_ptr failure, std::string message, std::string hint) {
  RunResult result;
  result.outcome = RunResult::Outcome::Failed;
  result.failure = std::move(failure);
  result.failureMessage = std::move(message);
  result.failureHint = std::move(hint);
  return result;
}

struct Printed {
  ExitStatus status;
  std::string out;
  std::string err;
};

// Gives each call fresh streams, so the text of one ending can't hide in that of another, and
// keeps the two outputs apart for the tests to compare exactly.
Printed End(const RunResult& result, const Options& options) {
  std::ostringstream out, err;
  const ExitStatus status = EndRun(result, options, out, err);
  return {status, out.str(), err.str()};
}

Options With(bool strict, bool quiet = false, bool json = false) {
  Options options;
  options.strict = strict;
  options.quiet = quiet;
  options.json = json;
  return options;
}

// The warnings come from the listener while the run goes on, not from EndRun. "Warning: " is put
// once before each check's text, whose further lines keep their own indent, and a newline ends it.
// The examples are not printed again, since the text already holds them.
TEST(RunEnding, EachCheckIsAWarningOfItsOwnLinesAlsoWhenQuiet) {
  for (const bool quiet : {false, true}) {
    SCOPED_TRACE(quiet);
    std::ostringstream out, err;
    BatchListener listener(out, err, false, With(false, quiet));
    listener.ChecksFound(TwoChecks());
    EXPECT_EQ(err.str(),
              "Warning: 2 numbers are listed more than once, and counted each time:\n"
              "  0777 listed 2 times, 61.50 in the total\n"
              "  A\\n1 listed 3 times, 0.00 in the total\n"
              "Warning: None of the list's 4 numbers was found.\n");
    // Warnings stay out of standard output, where a script reads the total or the JSON object.
    EXPECT_EQ(out.str(), "");
  }
}

// --strict gives a status of its own to a finished run with a warning, and to nothing else.
TEST(RunEnding, EachOutcomeHasItsStatus) {
  // The same counts as the clean cases below, so the checks alone can make the status differ.
  RunResult warned = Finished(1, 1, 0);
  warned.checks = TwoChecks();
  RunResult missing;
  missing.outcome = RunResult::Outcome::InputsMissing;
  missing.missing.lenderFile = true;
  const RunResult failed =
      Failed(std::make_exception_ptr(lookup::EListError(-1)), "List index out of bounds (-1)", "");
  struct Case {
    const char* title;
    RunResult result;
    bool strict;
    ExitStatus status;
  };
  // Strict turns only the warned run's status from kDone to kFinishedWithWarnings; a missing input
  // or a failure keeps its own status with strict on.
  const Case cases[] = {
      {"clean", Finished(1, 1, 0), false, kDone},
      {"clean, strict", Finished(1, 1, 0), true, kDone},
      {"warned", warned, false, kDone},
      {"warned, strict", warned, true, kFinishedWithWarnings},
      {"missing, strict", missing, true, kUsageOrMissingInput},
      {"failed, strict", failed, true, kRunFailed},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.title);
    EXPECT_EQ(End(c.result, With(c.strict)).status, c.status);
  }
  // The cases above compare names and would still pass if the enumerator were renumbered, so the
  // value itself is pinned here.
  EXPECT_EQ(kFinishedWithWarnings, 3) << "scripts act on the number";
}

TEST(RunEnding, AFinishedRunEndsWithItsSummaryUnlessQuiet) {
  struct Case {
    RunResult result;
    std::string summary;
  };
  // Rows are counted apart from numbers, as one number can match several rows: the first case has
  // 2 numbers and 3 rows. The not-found count appears twice, in the opening counts and before the
  // second path. Only 1 takes the singular; 0 reads "0 numbers" and "0 rows".
  const Case cases[] = {
      {Finished(2, 3, 1),
       "2 numbers found, 1 not found: 3 rows written to "
       "\"/clerk/Dec 2026/LockBoxFile.txt\", 1 number to "
       "\"/clerk/Dec 2026/LockBoxNotFound.txt\"\n"},
      {Finished(1, 1, 0),
       "1 number found, 0 not found: 1 row written to "
       "\"/clerk/Dec 2026/LockBoxFile.txt\", 0 numbers to "
       "\"/clerk/Dec 2026/LockBoxNotFound.txt\"\n"},
      {Finished(0, 0, 2),
       "0 numbers found, 2 not found: 0 rows written to "
       "\"/clerk/Dec 2026/LockBoxFile.txt\", 2 numbers to "
       "\"/clerk/Dec 2026/LockBoxNotFound.txt\"\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.summary);
    const Printed printed = End(c.result, With(false));
    EXPECT_EQ(printed.err, c.summary);
    EXPECT_EQ(printed.out, "") << "the total line was printed as the run went";
    const Printed quiet = End(c.result, With(false, true));
    EXPECT_EQ(quiet.err, "");
    // Quiet silences the summary but not the JSON object, which was asked for by an option of its
    // own and ends with one newline.
    const Printed json = End(c.result, With(false, true, true));
    EXPECT_EQ(json.out, RunJson(c.result) + "\n");
  }
}

// The system's message comes first, as it is; the hint follows on its own line.
TEST(RunEnding, AFailureIsItsMessageThenItsHint) {
  const std::string hint =
      "The lender file's header has no cell \"owner\"; its cells are: parcel, totaldue.";
  struct Case {
    const char* title;
    RunResult result;
    std::string err;
  };
  // The first two cases differ only in the hint: an empty one must add no blank line. In the third
  // the message "std::bad_alloc" is replaced, the exception's type deciding the text.
  const Case cases[] = {
      {"with a hint",
       Failed(std::make_exception_ptr(lookup::EListError(-1)), "List index out of bounds (-1)",
              hint),
       "List index out of bounds (-1)\n" + hint + "\n"},
      {"without one",
       Failed(std::make_exception_ptr(lookup::EListError(-1)), "List index out of bounds (-1)", ""),
       "List index out of bounds (-1)\n"},
      {"out of memory", Failed(std::make_exception_ptr(std::bad_alloc()), "std::bad_alloc", ""),
       "Out of memory.\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.title);
    // All three options are on at once: quiet must not hide the failure, strict must not change
    // its status, and json must print nothing.
    const Printed printed = End(c.result, With(true, true, true));
    EXPECT_EQ(printed.status, kRunFailed);
    EXPECT_EQ(printed.err, c.err);
    EXPECT_EQ(printed.out, "") << "no JSON object for a run that failed";
  }
}

}  // namespace
}  // namespace ostrivel::cli
