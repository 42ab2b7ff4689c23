// The status label's painting during a run: progress texts no more often than the screen shows
// them, and every text told to a screen reader.

#pragma once

#include <windows.h>

#include <chrono>
#include <string_view>

namespace ostrivel::windows {

// Sets the status label's text and paints it. A text set just after the run handled pending
// events is a progress text, set again within microseconds on a long list: it is painted only when
// a frame's time has passed since the last paint, and otherwise a frame after that one, when
// events are next handled or the window's frame timer comes, if no newer text has come meanwhile.
// Any other text is painted at once, and so is an unpainted text that the run leaves without
// handling events: the last progress text before "Writing Files..." is on the screen before the
// files are written. A screen reader hears of each text as it is painted.
class StatusPainting {
 public:
  // The timer, on `window`, whose WM_TIMER the window passes to FrameTimerCame().
  static constexpr UINT_PTR kFrameTimer = 1;

  StatusPainting(HWND window, HWND label) : window_(window), label_(label) {}

  void Show(std::u16string_view text);

  // Called just before the run handles pending events.
  void BeforePendingEvents();

  // Paints the text last shown, if it is not on the screen yet.
  void FrameTimerCame();

 private:
  using Clock = std::chrono::steady_clock;

  bool FrameHasPassed() const;
  void Paint();

  HWND window_;
  HWND label_;
  Clock::time_point lastPaint_{};
  bool unpainted_ = false;
  bool eventsSinceText_ = false;
  bool timerSet_ = false;
};

}  // namespace ostrivel::windows
