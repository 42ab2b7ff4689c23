// The batch command's status texts on standard error: a bar redrawn in place on a terminal, plain
// lines kept sparse in a log.

#include "cli/progress_line.h"

#include <algorithm>
#include <ostream>

namespace ostrivel::cli {

namespace {

using namespace std::chrono_literals;

constexpr auto kTerminalInterval = 100ms;
constexpr auto kLogInterval = 1s;
constexpr int kBarWidth = 30;
// Moves to the start of the line and clears it, so that a shorter text leaves nothing behind.
constexpr std::string_view kRedraw = "\r\x1b[K";

}  // namespace

std::string ProgressBar(std::int64_t done, std::int64_t total) {
  const std::int64_t percent =
      total > 0 ? std::clamp<std::int64_t>(done * 100 / total, 0, 100) : 100;
  const int filled = static_cast<int>(percent * kBarWidth / 100);
  const std::string counts = std::to_string(done) + " of " + std::to_string(total);
  const std::string percentText = std::to_string(percent) + "%";
  return "Looking up  " + counts + "  [" + std::string(filled, '#') +
         std::string(kBarWidth - filled, ' ') + "]  " + std::string(4 - percentText.size(), ' ') +
         percentText;
}

ProgressLine::ProgressLine(std::ostream& err, bool terminal, Clock clock)
    : err_(err), terminal_(terminal), clock_(std::move(clock)) {}

ProgressLine::~ProgressLine() { EndOpenLine(); }

void ProgressLine::ShowPhase(std::string_view text) {
  EndOpenLine();
  inProgress_ = false;
  err_ << text << '\n' << std::flush;
}

void ProgressLine::ShowProgress(std::int64_t done, std::int64_t total) {
  const auto now = clock_();
  const bool due = !inProgress_ || done >= total ||
                   now - lastShown_ >= (terminal_ ? kTerminalInterval : kLogInterval);
  inProgress_ = true;
  if (!due) return;
  lastShown_ = now;
  if (terminal_) {
    err_ << kRedraw << ProgressBar(done, total) << std::flush;
    lineOpen_ = true;
  } else {
    err_ << done << " of " << total << '\n' << std::flush;
  }
}

void ProgressLine::EndOpenLine() {
  if (!lineOpen_) return;
  err_ << '\n' << std::flush;
  lineOpen_ = false;
}

}  // namespace ostrivel::cli
