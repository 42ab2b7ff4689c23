// How the batch command ends: what it prints once the run is over, and the status it exits with.

#include "cli/run_ending.h"

#include <new>
#include <ostream>

#include "cli/run_json.h"
#include "cli/run_summary.h"
#include "lookup/errors/errors.h"
#include "lookup/text/utf_text.h"

namespace ostrivel::cli {

namespace {

// Rethrows the stored exception so that its type picks the text: std::bad_alloc gives the fixed
// sentence, anything else the run's failureMessage. result.failure must hold an exception, as
// rethrowing a null pointer is undefined.
std::string FailureText(const lookup::RunResult& result) {
  try {
    std::rethrow_exception(result.failure);
  } catch (const std::bad_alloc&) {
    return "Out of memory.";
  } catch (...) {
    return lookup::WithFullStop(result.failureMessage);
  }
}

}  // namespace

ExitStatus EndRun(const lookup::RunResult& result, const Options& options, std::ostream& out,
                  std::ostream& err) {
  switch (result.outcome) {
    // No line end is added here, since the text brings its own.
    case lookup::RunResult::Outcome::InputsMissing:
      err << lookup::ToUtf8(lookup::MissingInputsText(result.missing));
      return kUsageOrMissingInput;
    case lookup::RunResult::Outcome::Failed:
      err << FailureText(result) << '\n';
      if (!result.failureHint.empty()) err << result.failureHint << '\n';
      return kRunFailed;
    case lookup::RunResult::Outcome::Finished:
      // Only a finished run gets past the switch to the JSON object and the summary.
      break;
  }
  if (options.json) out << RunJson(result) << '\n';
  if (!options.quiet) err << RunSummary(result) << '\n';
  // Without --strict, a run whose checks fired still exits with 0.
  return options.strict && !result.checks.empty() ? kFinishedWithWarnings : kDone;
}

}  // namespace ostrivel::cli
