// The line the batch command prints on standard error once a run has finished.

#pragma once

#include <string>

#include "lookup/run/lookup_run.h"

namespace ostrivel::cli {

// What a finished run did, in one line without its line end:
// `2 numbers found, 1 not found: 3 rows written to "/x/LockBoxFile.txt", 1 number to
// "/x/LockBoxNotFound.txt"`.
std::string RunSummary(const lookup::RunResult& result);

}  // namespace ostrivel::cli
