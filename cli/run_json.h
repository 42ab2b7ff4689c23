// The JSON object that --json prints in place of the total line.

#pragma once

#include <string>

#include "lookup/run/lookup_run.h"

namespace ostrivel::cli {

// A finished run as one JSON object on one line, without its line end:
//   {"foundNumbers":2,"foundLines":3,"notFoundLines":1,"total":"1562.85",
//    "foundReport":"/x/LockBoxFile.txt","notFoundReport":"/x/LockBoxNotFound.txt",
//    "warnings":[{"kind":"listed-more-than-once","count":1,"firstCases":["..."]}]}
// "total" is the text the total line shows after "Total: ", so that a script compares what a
// clerk sees; the warnings are the checks that fired, in the order the run gives them.
std::string RunJson(const lookup::RunResult& result);

}  // namespace ostrivel::cli
