// The status label's painting during a run: progress texts no more often than the screen shows
// them, and every text told to a screen reader.

#include "app-windows/status_painting.h"

#include <algorithm>
#include <string>

#include "app-windows/wide_text.h"

namespace ostrivel::windows {

namespace {

// About what a screen shows in a second: more paints than that are never seen.
constexpr std::chrono::milliseconds kFrame(16);

}  // namespace

void StatusPainting::Show(std::u16string_view text) {
  const bool progress = eventsSinceText_;
  eventsSinceText_ = false;
  if (unpainted_ && !progress) Paint();
  const bool paintNow = !progress || FrameHasPassed();
  // Kept from painting until Paint(): a label that takes a text is painted at the next handling
  // of events, which comes every tenth line. Each change of the redrawing costs a call to the
  // system, so it stays off across the texts set between two paints.
  if (!paintNow && !unpainted_) SendMessageW(label_, WM_SETREDRAW, FALSE, 0);
  SetWindowTextW(label_, std::wstring(Wide(text)).c_str());
  if (paintNow) {
    Paint();
    return;
  }
  unpainted_ = true;
  if (!timerSet_) {
    const auto wait =
        std::chrono::ceil<std::chrono::milliseconds>(kFrame - (Clock::now() - lastPaint_));
    SetTimer(window_, kFrameTimer, static_cast<UINT>(std::max<long long>(wait.count(), 1)),
             nullptr);
    timerSet_ = true;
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
  if (timerSet_) {
    KillTimer(window_, kFrameTimer);
    timerSet_ = false;
  }
  if (unpainted_) {
    SendMessageW(label_, WM_SETREDRAW, TRUE, 0);
    InvalidateRect(label_, nullptr, TRUE);
    unpainted_ = false;
  }
  UpdateWindow(label_);
  lastPaint_ = Clock::now();
  // A screen reader reads the label by its text, and hears of the new one through this event.
  NotifyWinEvent(EVENT_OBJECT_NAMECHANGE, label_, OBJID_CLIENT, CHILDID_SELF);
}

}  // namespace ostrivel::windows
