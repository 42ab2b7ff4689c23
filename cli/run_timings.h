// How long each phase of a batch run took, which --timings prints.

#pragma once

#include <chrono>
#include <optional>
#include <string>

#include "lookup/run/window.h"

namespace ostrivel::cli {

// How long each phase of a run took, from the phase marks the run gives its window: a phase lasts
// from its mark to the next one.
class RunTimings {
 public:
  void Note(lookup::RunPhase phase);

  // One line a phase, such as "table load   0.412 s", or nothing for a run that did not finish.
  std::string Report() const;

 private:
  using Clock = std::chrono::steady_clock;
  static constexpr int kPhases = static_cast<int>(lookup::RunPhase::Finished) + 1;
  std::optional<Clock::time_point> marks_[kPhases];
};

}  // namespace ostrivel::cli
