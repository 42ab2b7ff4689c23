// How long each phase of a batch run took, which --timings prints.

#include "cli/run_timings.h"

#include <cstdio>

namespace ostrivel::cli {

using lookup::RunPhase;

void RunTimings::Note(RunPhase phase) {
  auto& at = marks_[static_cast<int>(phase)];
  if (!at) at = Clock::now();
}

std::string RunTimings::Report() const {
  auto at = [this](RunPhase phase) { return marks_[static_cast<int>(phase)]; };
  if (!at(RunPhase::Started) || !at(RunPhase::Finished)) return "";
  struct Phase {
    const char* name;
    RunPhase from, to;
  };
  // A run without a lookup file marks no list load, which then shows as no time.
  const Phase phases[] = {
      {"list load", RunPhase::ListLoading, RunPhase::TableLoading},
      {"table load", RunPhase::TableLoading, RunPhase::Trimming},
      {"column removal", RunPhase::Trimming, RunPhase::Indexing},
      {"index", RunPhase::Indexing, RunPhase::LookingUp},
      {"lookup", RunPhase::LookingUp, RunPhase::Writing},
      {"report writing", RunPhase::Writing, RunPhase::Finished},
      {"whole run", RunPhase::Started, RunPhase::Finished},
  };
  std::string report;
  for (const Phase& phase : phases) {
    auto from = at(phase.from), to = at(phase.to);
    double seconds = from && to ? std::chrono::duration<double>(*to - *from).count() : 0;
    char line[64];
    std::snprintf(line, sizeof line, "%-15s %8.3f s\n", phase.name, seconds);
    report += line;
  }
  return report;
}

}  // namespace ostrivel::cli
