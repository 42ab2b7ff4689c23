// The batch command's run listener: the run's status on standard error, its total on standard
// output.

#pragma once

#include <iosfwd>

#include "cli/progress_line.h"
#include "cli/run_timings.h"
#include "lookup/run/run_listener.h"

namespace ostrivel::cli {

// Hears a batch run: its status on standard error (drawn for a terminal when `errIsTerminal`, left
// out when `quiet`), its total on standard output, its phases timed.
class BatchListener : public lookup::RunListener {
 public:
  BatchListener(std::ostream& out, std::ostream& err, bool errIsTerminal, bool quiet);

  const RunTimings& Timings() const { return timings_; }

  void PhaseBegins(lookup::RunPhase phase) override { timings_.Note(phase); }
  void StatusChanged(lookup::RunStatus status) override;
  void Progress(std::int32_t taken, std::int32_t lineCount) override;
  // The caller tells of missing inputs from the run's result.
  void InputsMissing(lookup::MissingInputs) override {}
  // Once a wait, on standard error, also when quiet: a scheduled job's log tells why it took long.
  void WaitingForFolder() override;
  // A warning on standard error, also when quiet: the total is not what the report shows.
  void PartlyRead(const lookup::PartlyReadAmounts& amounts) override;
  void TotalReady(double total) override;

 private:
  std::ostream& out_;
  std::ostream& err_;
  ProgressLine status_;
  bool quiet_;
  bool waitShown_ = false;
  RunTimings timings_;
};

}  // namespace ostrivel::cli
