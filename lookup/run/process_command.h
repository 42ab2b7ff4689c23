// The Process command as a window gives it: no second run while one goes on, a close during a run
// put off until it ends, a failure reported.

#pragma once

#include <exception>
#include <functional>
#include <string>

#include "lookup/run/window.h"

namespace ostrivel::lookup {

class ProcessCommand {
 public:
  // How a window shows a failure that ended a run: its message, and after it the hint on what to
  // do about it (UTF-8; empty when there is none), as ErrorReportText puts them together.
  using FailureReport = std::function<void(std::exception_ptr failure, const std::string& hint)>;

  // Runs the lookup on the window. A click that reaches the button while a run handles pending
  // events starts no second run. A failure of the run is given to `report`, with the run's hint
  // for it, while the window is still there, also when it was asked to close meanwhile. Gives
  // whether the window was asked to close during the run: it is to close now.
  [[nodiscard]] bool Run(Window& window, const FailureReport& report);

  // Whether the window may close now: not during a run, which then gives that it is to close once
  // it ends.
  [[nodiscard]] bool MayClose();

 private:
  bool running_ = false;
  bool closeAfterRun_ = false;
};

}  // namespace ostrivel::lookup
