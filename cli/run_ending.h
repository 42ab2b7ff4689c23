// How the batch command ends: what it prints once the run is over, and the status it exits with.

#pragma once

#include <iosfwd>

#include "cli/options.h"
#include "lookup/run/lookup_run.h"

namespace ostrivel::cli {

// The command's exit statuses, which scripts act on; every outcome maps to one of them here.
enum ExitStatus {
  kDone = 0,
  kRunFailed = 1,             // the run failed, or its output could not be written
  kUsageOrMissingInput = 2,   // a usage error, or the run's own missing input
  kFinishedWithWarnings = 3,  // with --strict: the run finished, and a check fired
};

// Tells how the run ended: a failure's message with its hint, or the missing inputs, on `err`; of
// a finished run, the JSON object on `out` when asked for (the total line was printed as the run
// went) and the summary line on `err` unless quiet. The checks' warnings were printed as the run
// went. Gives the exit status.
ExitStatus EndRun(const lookup::RunResult& result, const Options& options, std::ostream& out,
                  std::ostream& err);

}  // namespace ostrivel::cli
