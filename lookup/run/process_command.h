// The Process command as a window gives it: the run's objects kept for the window's lifetime, no
// second run while one goes on, a close during a run put off until it ends, a failure reported.

#pragma once

#include <exception>
#include <functional>

#include "lookup/lender_file/lender_table.h"
#include "lookup/reports/report_list.h"
#include "lookup/run/lookup_run.h"
#include "lookup/run/window.h"

namespace ostrivel::lookup {

class ProcessCommand {
 public:
  // How a window shows a failure that ended a run.
  using FailureReport = std::function<void(std::exception_ptr failure)>;

  explicit ProcessCommand(ArchiveStep archiveStep);

  // Runs the lookup on the window. A click that reaches the button while a run handles pending
  // events starts no second run. A failure of the run is given to `report` while the window is
  // still there, also when it was asked to close meanwhile. Gives whether the window was asked to
  // close during the run: it is to close now.
  [[nodiscard]] bool Run(Window& window, const FailureReport& report);

  // Whether the window may close now: not during a run, which then gives that it is to close once
  // it ends.
  [[nodiscard]] bool MayClose();

  // The lender table and the found and not-found lists the runs work on; each run finds them
  // empty and leaves them empty.
  LenderTable LenderGrid;
  ReportList FoundMemo;
  ReportList NotFoundMemo;

 private:
  ArchiveStep archiveStep_;
  bool running_ = false;
  bool closeAfterRun_ = false;
};

}  // namespace ostrivel::lookup
