// The line the batch command prints on standard error once a run has finished.

#include "cli/run_summary.h"

namespace ostrivel::cli {

namespace {

std::string Counted(std::uint64_t count, const char* one, const char* many) {
  return std::to_string(count) + " " + (count == 1 ? one : many);
}

}  // namespace

std::string RunSummary(const lookup::RunResult& result) {
  return Counted(result.foundNumbers, "number", "numbers") + " found, " +
         std::to_string(result.notFoundLines) +
         " not found: " + Counted(result.foundLines, "row", "rows") + " written to \"" +
         result.foundReport + "\", " + Counted(result.notFoundLines, "number", "numbers") +
         " to \"" + result.notFoundReport + "\"";
}

}  // namespace ostrivel::cli
