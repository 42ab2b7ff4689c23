// The batch command's run, as its main makes it, with its file calls (or only its renames) slowed
// by a random few milliseconds, as on a busy network share: for tests that start several such runs
// at once in one folder. Prints the total on standard output, the failure's message on standard
// error, and, on standard error too, how long the run waited for the folder's lock. The run starts
// once the file START exists, so that runs started one after another can begin at one moment.
//
//   slowed_batch_run START LENDER LOOKUP SLOWEST_MICROSECONDS SEED [renames]

#include <chrono>
#include <filesystem>
#include <iostream>
#include <string>
#include <thread>

#include "cli/batch_listener.h"
#include "cli/console.h"
#include "lookup/errors/errors.h"
#include "lookup/lookup_list/plain_lookup_list.h"
#include "lookup/platform/file_calls.h"
#include "lookup/run/lookup_run.h"
#include "lookup/tests/temp_folder.h"
#include "lookup/text/utf_text.h"

namespace {

using namespace ostrivel;
using Clock = std::chrono::steady_clock;

// The batch command's listener, timing each wait for the folder from its first call to the next
// status.
class TimedWaitListener : public cli::BatchListener {
 public:
  using BatchListener::BatchListener;

  void WaitingForFolder() override {
    if (!waiting_) waitStart_ = Clock::now();
    waiting_ = true;
    BatchListener::WaitingForFolder();
  }
  void StatusChanged(lookup::RunStatus status) override {
    EndWait();
    BatchListener::StatusChanged(status);
  }
  void EndWait() {
    if (!waiting_) return;
    waited_ += Clock::now() - waitStart_;
    waiting_ = false;
  }
  Clock::duration Waited() const { return waited_; }

 private:
  bool waiting_ = false;
  Clock::time_point waitStart_;
  Clock::duration waited_{};
};

}  // namespace

int main(int argc, char** argv) {
  cli::PrepareStandardStreams();
  const std::vector<std::string> arguments = cli::CommandArguments(argc, argv);
  if (arguments.size() != 5 && (arguments.size() != 6 || arguments[5] != "renames")) {
    std::cerr
        << "usage: slowed_batch_run START LENDER LOOKUP SLOWEST_MICROSECONDS SEED [renames]\n";
    return 2;
  }
  while (!std::filesystem::exists(lookup::testing::PathFromUtf8(arguments[0]))) {
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  lookup::FileCallFaults slowed;
  slowed.slowest = std::chrono::microseconds(std::stoll(arguments[3]));
  slowed.seed = std::stoull(arguments[4]);
  if (arguments.size() == 6) slowed.slowedOnly = lookup::FileCall::Rename;
  lookup::SetFileCallFaults(slowed);

  cli::Options options;
  options.quiet = true;
  TimedWaitListener listener(std::cout, std::cerr, false, options);
  lookup::PlainLookupList list;
  const lookup::RunResult result = lookup::RunLookup({arguments[1], arguments[2]}, list, listener);
  int exitCode = 0;
  if (result.outcome == lookup::RunResult::Outcome::InputsMissing) {
    std::cerr << lookup::ToUtf8(lookup::MissingInputsText(result.missing));
    exitCode = 2;
  } else if (result.outcome == lookup::RunResult::Outcome::Failed) {
    std::cerr << lookup::WithFullStop(result.failureMessage) << '\n';
    exitCode = 1;
  }
  listener.EndWait();
  std::cerr << "waited "
            << std::chrono::duration_cast<std::chrono::milliseconds>(listener.Waited()).count()
            << " ms\n";
  return exitCode;
}
