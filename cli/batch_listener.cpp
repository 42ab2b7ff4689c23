// The batch command's run listener: the run's status and warnings on standard error, its total on
// standard output.

#include "cli/batch_listener.h"

#include <ostream>

#include "lookup/reports/report_text.h"
#include "lookup/text/utf_text.h"

namespace ostrivel::cli {

// Turns the events of a run into text on two streams, flushing so that it shows at once. Phases
// and progress go through one ProgressLine, which quiet skips, while warnings are written straight
// to the error stream. The flag waitShown_ ties the events together: a status or progress call
// clears it.
BatchListener::BatchListener(std::ostream& out, std::ostream& err, bool errIsTerminal,
                             const Options& options)
    : out_(out),
      err_(err),
      status_(err, errIsTerminal),
      quiet_(options.quiet),
      totalLine_(!options.json) {}

void BatchListener::StatusChanged(lookup::RunStatus status) {
  waitShown_ = false;
  if (!quiet_) status_.ShowPhase(lookup::ToUtf8(lookup::StatusText(status)));
}

void BatchListener::Progress(std::int32_t taken, std::int32_t lineCount) {
  waitShown_ = false;
  if (!quiet_) status_.ShowProgress(taken, lineCount);
}

void BatchListener::WaitingForFolder() {
  // Calls that repeat during one wait print nothing more. The sequence wait, wait, progress, wait
  // prints the notice twice.
  if (waitShown_) return;
  const std::string text = lookup::ToUtf8(kWaitingForFolder);
  if (quiet_) {
    err_ << text << '\n' << std::flush;
  } else {
    status_.ShowPhase(text);
  }
  waitShown_ = true;
}

void BatchListener::TotalReady(double total) {
  if (totalLine_) out_ << lookup::ToUtf8(lookup::TotalText(total)) << '\n' << std::flush;
}

void BatchListener::ChecksFound(const std::vector<lookup::ListCheck>& checks) {
  for (const lookup::ListCheck& check : checks) {
    err_ << "Warning: " << check.text << '\n';
  }
  err_ << std::flush;
}

}  // namespace ostrivel::cli
