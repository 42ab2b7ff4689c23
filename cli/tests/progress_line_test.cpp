// The batch command's status lines, on a clock the test moves: how often progress is drawn on a
// terminal and in a log, and the bar itself.

#include "cli/progress_line.h"

#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>

namespace ostrivel::cli {
namespace {

using namespace std::chrono_literals;

// A progress line whose clock the test moves by hand.
struct Shown {
  // The clock lambda reads this object's `now` through `this`, so a Shown must stay where it was
  // built: a copy or move would leave the line reading the old object's time.
  explicit Shown(bool terminal)
      : line(std::make_unique<ProgressLine>(err, terminal, [this] { return now; })) {}

  // The time is set before the call because the line reads its clock while it handles the call.
  void Phase(std::chrono::milliseconds time, std::string_view text) {
    now = std::chrono::steady_clock::time_point(time);
    line->ShowPhase(text);
  }

  void Progress(std::chrono::milliseconds time, std::int64_t done, std::int64_t total) {
    now = std::chrono::steady_clock::time_point(time);
    line->ShowProgress(done, total);
  }

  std::ostringstream err;
  std::chrono::steady_clock::time_point now;
  // Declared last, so it is destroyed first: the line still writes to `err` as it ends.
  std::unique_ptr<ProgressLine> line;
};

// Measured from the last line printed: 500 ms is dropped, 1000 ms is printed, 1900 ms is dropped
// as only 900 ms later, 2000 ms is printed. The count at 2100 ms comes just 100 ms later but is
// printed because it reaches its total.
TEST(ProgressLine, ElsewhereThanATerminalPrintsPhasesAndAtMostOneProgressLineASecond) {
  Shown shown(false);
  shown.Phase(0ms, "Trimming Lender File...");
  shown.Progress(0ms, 0, 100);
  shown.Progress(500ms, 10, 100);
  shown.Progress(1000ms, 20, 100);
  shown.Progress(1900ms, 30, 100);
  shown.Progress(2000ms, 40, 100);
  shown.Progress(2100ms, 100, 100);
  shown.Phase(2100ms, "Writing Files...");
  shown.Phase(2100ms, "Done");
  EXPECT_EQ(shown.err.str(),
            "Trimming Lender File...\n0 of 100\n20 of 100\n40 of 100\n100 of 100\n"
            "Writing Files...\nDone\n");
}

// The count at 50 ms is dropped and the one at 100 ms drawn; 10 of 10 is drawn after only 20 ms,
// being the last. Each redraw returns to the line's start and erases it, and a single newline
// separates the full bar from the next phase.
TEST(ProgressLine, OnATerminalRedrawsOneLineAtMostTenTimesASecond) {
  Shown shown(true);
  shown.Phase(0ms, "Trimming Lender File...");
  shown.Progress(0ms, 0, 10);
  shown.Progress(50ms, 1, 10);
  shown.Progress(100ms, 5, 10);
  shown.Progress(120ms, 10, 10);
  shown.Phase(120ms, "Writing Files...");
  const std::string redraw = "\r\x1b[K";
  EXPECT_EQ(shown.err.str(), "Trimming Lender File...\n" + redraw + ProgressBar(0, 10) + redraw +
                                 ProgressBar(5, 10) + redraw + ProgressBar(10, 10) +
                                 "\nWriting Files...\n");
}

TEST(ProgressLine, ALookupAfterAPhaseStartsAfreshAndALineLeftOpenIsEnded) {
  Shown shown(true);
  shown.Progress(0ms, 0, 4);
  shown.Phase(10ms, "Writing Files...");
  shown.Progress(20ms, 0, 4);  // shown although only 20 ms after the last drawing
  shown.Progress(30ms, 1, 4);
  shown.line.reset();  // as when the run fails in the middle of its lookup
  const std::string redraw = "\r\x1b[K";
  EXPECT_EQ(shown.err.str(), redraw + ProgressBar(0, 4) + "\nWriting Files...\n" + redraw +
                                 ProgressBar(0, 4) + "\n");
}

TEST(ProgressLine, BarShowsTheCountsAndTheShareDone) {
  struct Case {
    std::int64_t done, total;
    std::string bar;
  };
  // Both the bar and the percentage round down, so neither looks full before the end: 250 of 1000
  // fills 7 of 30 cells (7.5), and 999 of 1000 fills 29 (29.97) and shows 99%. The last case would
  // overflow 32-bit arithmetic once the count is multiplied by 100 or by 30.
  const Case cases[] = {
      {0, 1000, "Looking up  0 of 1000  [                              ]    0%"},
      {250, 1000, "Looking up  250 of 1000  [#######                       ]   25%"},
      {999, 1000,
       "Looking up  999 of 1000  [#############################" + std::string(" ") + "]   99%"},
      {1000, 1000, "Looking up  1000 of 1000  [##############################]  100%"},
      {2147483647, 2147483647,
       "Looking up  2147483647 of 2147483647  [##############################]  100%"},
  };
  for (const Case& c : cases) EXPECT_EQ(ProgressBar(c.done, c.total), c.bar) << c.done;
}

}  // namespace
}  // namespace ostrivel::cli
