// ostrivel-batch: the lookup run without the window, for scripts and scheduled jobs.

#include <exception>
#include <iostream>
#include <new>
#include <optional>
#include <string>
#include <vector>

#include "cli/batch_listener.h"
#include "cli/console.h"
#include "cli/options.h"
#include "lookup/errors/errors.h"
#include "lookup/lookup_list/plain_lookup_list.h"
#include "lookup/run/lookup_run.h"
#include "lookup/text/utf_text.h"

namespace {

using namespace ostrivel;

enum ExitCode { kDone = 0, kRunFailed = 1, kUsageOrMissingInput = 2 };

// "-" names standard input, which is then a lookup file like any other: read whole by the same
// rules, a failure to read it stops the run, and an empty one is an empty list.
std::string LookupPath(const std::optional<std::string>& argument,
                       std::optional<cli::StandardInput>& standardInput) {
  if (!argument) return "";
  if (*argument != "-") return *argument;
  return standardInput.emplace().FileName();
}

// A failed run's hint is left in `failureHint`, for the message's caller to print after it.
int Run(const cli::Options& options, std::string& failureHint) {
  std::optional<cli::StandardInput> standardInput;
  const lookup::RunInputs inputs{options.lenderPath, LookupPath(options.lookupPath, standardInput)};
  lookup::PlainLookupList list;
  cli::BatchListener listener(std::cout, std::cerr, cli::ErrorIsTerminal(), options.quiet);
  const lookup::RunResult result = lookup::RunLookup(inputs, list, listener);
  switch (result.outcome) {
    case lookup::RunResult::Outcome::InputsMissing:
      std::cerr << lookup::ToUtf8(lookup::MissingInputsText(result.missing));
      return kUsageOrMissingInput;
    case lookup::RunResult::Outcome::Failed:
      failureHint = result.failureHint;
      std::rethrow_exception(result.failure);
    case lookup::RunResult::Outcome::Finished:
      break;
  }
  if (options.timings) std::cerr << listener.Timings().Report();
  return kDone;
}

int RunCommand(int argc, char** argv) {
  std::string failureHint;
  try {
    cli::Options options = cli::ParseOptions(cli::CommandArguments(argc, argv));
    switch (options.action) {
      case cli::Options::Action::Help:
        std::cout << cli::kUsage;
        return kDone;
      case cli::Options::Action::Version:
        std::cout << "ostrivel-batch " OSTRIVEL_VERSION "\n";
        return kDone;
      case cli::Options::Action::Run:
        return Run(options, failureHint);
    }
  } catch (const cli::UsageError& error) {
    std::cerr << "ostrivel-batch: " << error.message << "\n\n" << cli::kUsage;
    return kUsageOrMissingInput;
  } catch (const std::bad_alloc&) {
    std::cerr << "Out of memory.\n";
    return kRunFailed;
  } catch (const std::exception& failure) {
    std::cerr << lookup::WithFullStop(failure.what()) << '\n';
    if (!failureHint.empty()) std::cerr << failureHint << '\n';
    return kRunFailed;
  }
  return kDone;
}

// A total, a message or a status text that could not be written (a full disk, a closed pipe) fails
// the command, whatever the run gave; the message goes wherever it can still be written.
int CheckedOutput(int exitCode) {
  const bool outWritten = static_cast<bool>(std::cout.flush());
  const bool errWritten = static_cast<bool>(std::cerr.flush());
  if (outWritten && errWritten) return exitCode;
  const char* message =
      outWritten ? "Cannot write to standard error.\n" : "Cannot write to standard output.\n";
  if (errWritten) {
    std::cerr << message << std::flush;
  } else {
    std::cout << message << std::flush;
  }
  return kRunFailed;
}

}  // namespace

int main(int argc, char** argv) {
  cli::PrepareStandardStreams();
  return CheckedOutput(RunCommand(argc, argv));
}
