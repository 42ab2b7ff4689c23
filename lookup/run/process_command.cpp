// The Process command as a window gives it.

#include "lookup/run/process_command.h"

#include <utility>

#include "lookup/run/process_click.h"

namespace ostrivel::lookup {

bool ProcessCommand::Run(Window& window, const FailureReport& report) {
  if (running_) return false;
  running_ = true;
  // Cleared however the run ends, also when the report passes the failure on.
  struct Ending {
    bool& running;
    ~Ending() { running = false; }
  } ending{running_};
  RunResult result;
  try {
    result = ProcessClickResult(window);
  } catch (...) {
    result.failure = std::current_exception();
  }
  if (result.failure) report(result.failure, result.failureHint);
  return std::exchange(closeAfterRun_, false);
}

bool ProcessCommand::MayClose() {
  if (!running_) return true;
  closeAfterRun_ = true;
  return false;
}

}  // namespace ostrivel::lookup
