// The batch command's status texts on standard error: a bar redrawn in place on a terminal, plain
// lines kept sparse in a log.

#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <iosfwd>
#include <string>
#include <string_view>

namespace ostrivel::cli {

// The status of a run on standard error. Phase texts ("Loading List...") are printed as lines.
// Progress ("10 of 1000") becomes, on a terminal, one line redrawn in place with a bar, at most ten
// times a second; elsewhere, plain lines, at most one a second. The first and the last progress of
// a lookup are always shown, so a log tells where it began and ended.
class ProgressLine {
 public:
  using Clock = std::function<std::chrono::steady_clock::time_point()>;

  ProgressLine(std::ostream& err, bool terminal, Clock clock = std::chrono::steady_clock::now);
  // Ends a progress line left open on the terminal, so that what follows starts on a line of
  // its own.
  ~ProgressLine();
  ProgressLine(const ProgressLine&) = delete;
  ProgressLine& operator=(const ProgressLine&) = delete;

  void ShowPhase(std::string_view text);
  // `done` of the list's `total` lines looked up.
  void ShowProgress(std::int64_t done, std::int64_t total);

 private:
  void EndOpenLine();

  std::ostream& err_;
  bool terminal_;
  Clock clock_;
  bool inProgress_ = false;
  bool lineOpen_ = false;
  std::chrono::steady_clock::time_point lastShown_;
};

// The terminal's progress line for `done` of `total` lines, as
// "Looking up   250 of 1000  [#######                     ]  25%".
std::string ProgressBar(std::int64_t done, std::int64_t total);

}  // namespace ostrivel::cli
