// The status label's painting during a run, for both windows.

#include "lookup/run/status_painting.h"

#include <algorithm>

namespace ostrivel::lookup {
namespace {

// About what a screen shows in a second: more paints than that are never seen.
constexpr std::chrono::milliseconds kFrame(16);

}  // namespace

void StatusPainting::Show(std::u16string_view text) {
  const bool progress = eventsSinceText_;
  eventsSinceText_ = false;
  if (unpainted_ && !progress) Paint();
  const bool paintNow = !progress || FrameHasPassed();
  label_.SetText(text, paintNow);
  if (paintNow) {
    Paint();
    return;
  }
  unpainted_ = true;
  if (!timerStarted_) {
    const auto wait =
        std::chrono::ceil<std::chrono::milliseconds>(kFrame - (Clock::now() - lastPaint_));
    label_.StartFrameTimer(std::max(wait, std::chrono::milliseconds(1)));
    timerStarted_ = true;
  }
}

void StatusPainting::BeforePendingEvents() {
  eventsSinceText_ = true;
  if (unpainted_ && FrameHasPassed()) Paint();
}

void StatusPainting::FrameTimerCame() {
  if (unpainted_) Paint();
}

bool StatusPainting::FrameHasPassed() const { return Clock::now() - lastPaint_ >= kFrame; }

void StatusPainting::Paint() {
  if (timerStarted_) {
    label_.StopFrameTimer();
    timerStarted_ = false;
  }
  label_.Paint();
  lastPaint_ = Clock::now();
  unpainted_ = false;
}

}  // namespace ostrivel::lookup
