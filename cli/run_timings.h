#pragma once

#include <chrono>
#include <optional>
#include <string>

namespace ostrivel::cli {

// How long each phase of a run took, told apart by what the run asks of the window: the list is
// loaded between "Loading List..." and the list text arriving, the table between the validation
// (or the list) and "Trimming Lender File...", the columns are removed until the lines are
// counted, the index is built until the first progress text, the lookup runs until "Writing
// Files...", and the reports are written until the total is shown.
class RunTimings {
 public:
  enum class Mark {
    Started,
    ListLoading,
    ListLoaded,
    Trimming,
    LinesCounted,
    FirstProgress,
    Writing,
    TotalShown
  };

  void Note(Mark mark);

  // One line a phase, such as "table load   0.412 s", or nothing for a run that did not finish.
  std::string Report() const;

 private:
  using Clock = std::chrono::steady_clock;
  std::optional<Clock::time_point> marks_[8];
};

}  // namespace ostrivel::cli
