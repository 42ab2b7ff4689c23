// The hint told after a failure's message: what the clerk can do about the failures met most.

#pragma once

#include <exception>
#include <string>

#include "lookup/checks/run_facts.h"

namespace ostrivel::lookup {

// One or two plain sentences (UTF-8, one line) on the failure, made from what the run knew when
// it failed; empty for a failure that needs nothing more than its message. A hint is given for a
// lender file without "owner" or "totaldue" (the cells its first line has), one that is no text or
// is a spreadsheet, the two files given the wrong way round, a ZIP file that holds no table of the
// name it was expected to, and a folder the reports cannot be written into.
std::string FailureHint(const std::exception_ptr& failure, const RunFacts& facts);

}  // namespace ostrivel::lookup
