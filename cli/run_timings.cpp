#include "cli/run_timings.h"

#include <cstdio>

namespace ostrivel::cli {

void RunTimings::Note(Mark mark) {
  auto& at = marks_[static_cast<int>(mark)];
  if (!at) at = Clock::now();
}

std::string RunTimings::Report() const {
  auto at = [this](Mark mark) { return marks_[static_cast<int>(mark)]; };
  if (!at(Mark::Started) || !at(Mark::TotalShown)) return "";
  // Without a lookup file the table load follows the start of the run.
  auto tableFrom = at(Mark::ListLoaded) ? at(Mark::ListLoaded) : at(Mark::Started);
  struct Phase {
    const char* name;
    std::optional<Clock::time_point> from, to;
  };
  const Phase phases[] = {
      {"list load", at(Mark::ListLoading), at(Mark::ListLoaded)},
      {"table load", tableFrom, at(Mark::Trimming)},
      {"column removal", at(Mark::Trimming), at(Mark::LinesCounted)},
      {"index", at(Mark::LinesCounted), at(Mark::FirstProgress)},
      {"lookup", at(Mark::FirstProgress), at(Mark::Writing)},
      {"report writing", at(Mark::Writing), at(Mark::TotalShown)},
      {"whole run", at(Mark::Started), at(Mark::TotalShown)},
  };
  std::string report;
  for (const Phase& phase : phases) {
    double seconds =
        phase.from && phase.to ? std::chrono::duration<double>(*phase.to - *phase.from).count() : 0;
    char line[64];
    std::snprintf(line, sizeof line, "%-15s %8.3f s\n", phase.name, seconds);
    report += line;
  }
  return report;
}

}  // namespace ostrivel::cli
