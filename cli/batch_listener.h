// The batch command's run listener: the run's status and warnings on standard error, its total on
// standard output.

#pragma once

#include <iosfwd>
#include <vector>

#include "cli/options.h"
#include "cli/progress_line.h"
#include "cli/run_timings.h"
#include "lookup/run/run_listener.h"

namespace ostrivel::cli {

// Hears a batch run: its status on standard error (drawn for a terminal when `errIsTerminal`, left
// out when quiet), the checks that fired as warnings there too, its total line on standard output
// (unless the options ask for JSON in its place), its phases timed.
class BatchListener : public lookup::RunListener {
 public:
  BatchListener(std::ostream& out, std::ostream& err, bool errIsTerminal, const Options& options);

  const RunTimings& Timings() const { return timings_; }

  void PhaseBegins(lookup::RunPhase phase) override { timings_.Note(phase); }
  void StatusChanged(lookup::RunStatus status) override;
  void Progress(std::int32_t taken, std::int32_t lineCount) override;
  // The caller tells of missing inputs from the run's result.
  void InputsMissing(lookup::MissingInputs) override {}
  // Once a wait, on standard error, also when quiet: a scheduled job's log tells why it took long.
  void WaitingForFolder() override;
  void TotalReady(double total) override;
  // "Warning: " and the check's text, for each check, also when quiet: the reports and the total
  // are what the list asked for, which may not be what the clerk meant.
  void ChecksFound(const std::vector<lookup::ListCheck>& checks) override;

 private:
  std::ostream& out_;
  std::ostream& err_;
  ProgressLine status_;
  bool quiet_;
  bool totalLine_;
  bool waitShown_ = false;
  RunTimings timings_;
};

}  // namespace ostrivel::cli
