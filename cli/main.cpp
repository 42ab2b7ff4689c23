// ostrivel-batch: the lookup run without the window, for scripts and scheduled jobs.

#include <exception>
#include <iostream>
#include <new>
#include <optional>
#include <string>

#include "cli/batch_listener.h"
#include "cli/console.h"
#include "cli/options.h"
#include "cli/run_ending.h"
#include "lookup/errors/errors.h"
#include "lookup/lookup_list/plain_lookup_list.h"
#include "lookup/run/lookup_run.h"

namespace {

using namespace ostrivel;
using cli::ExitStatus;

// "-" names standard input, which is then a lookup file like any other: read whole by the same
// rules, a failure to read it stops the run, and an empty one is an empty list.
std::string LookupPath(const std::string& argument,
                       std::optional<cli::StandardInput>& standardInput) {
  if (argument != "-") return argument;
  return standardInput.emplace().FileName();
}

ExitStatus Run(const cli::Options& options) {
  std::optional<cli::StandardInput> standardInput;
  const lookup::RunInputs inputs{options.lenderPath, LookupPath(options.lookupPath, standardInput)};
  lookup::PlainLookupList list;
  cli::BatchListener listener(std::cout, std::cerr, cli::ErrorIsTerminal(), options);
  const lookup::RunResult result = lookup::RunLookup(inputs, list, listener);
  const ExitStatus status = cli::EndRun(result, options, std::cout, std::cerr);
  if (options.timings) std::cerr << listener.Timings().Report();
  return status;
}

ExitStatus RunCommand(int argc, char** argv) {
  try {
    cli::Options options = cli::ParseOptions(cli::CommandArguments(argc, argv));
    switch (options.action) {
      case cli::Options::Action::Help:
        std::cout << cli::kUsage;
        return cli::kDone;
      case cli::Options::Action::Version:
        std::cout << "ostrivel-batch " OSTRIVEL_VERSION "\n";
        return cli::kDone;
      case cli::Options::Action::Run:
        return Run(options);
    }
  } catch (const cli::UsageError& error) {
    // One line that says what is wrong, where the help would bury it.
    std::cerr << "ostrivel-batch: " << error.message << "\nTry 'ostrivel-batch --help'\n";
    return cli::kUsageOrMissingInput;
  } catch (const std::bad_alloc&) {
    std::cerr << "Out of memory.\n";
    return cli::kRunFailed;
  } catch (const std::exception& failure) {
    std::cerr << lookup::WithFullStop(failure.what()) << '\n';
    return cli::kRunFailed;
  }
  return cli::kDone;
}

// A total, a message or a status text that could not be written (a full disk, a closed pipe) fails
// the command, whatever the run gave; the message goes wherever it can still be written.
int CheckedOutput(ExitStatus status) {
  const bool outWritten = static_cast<bool>(std::cout.flush());
  const bool errWritten = static_cast<bool>(std::cerr.flush());
  if (outWritten && errWritten) return status;
  const char* message =
      outWritten ? "Cannot write to standard error.\n" : "Cannot write to standard output.\n";
  if (errWritten) {
    std::cerr << message << std::flush;
  } else {
    std::cout << message << std::flush;
  }
  return cli::kRunFailed;
}

}  // namespace

int main(int argc, char** argv) {
  cli::PrepareStandardStreams();
  return CheckedOutput(RunCommand(argc, argv));
}
