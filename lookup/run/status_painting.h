// The status label's painting during a run, for both windows: progress texts no more often than
// the screen shows them, and every text told to a screen reader.

#pragma once

#include <chrono>
#include <string_view>

namespace ostrivel::lookup {

// The status label as a window makes it: what the painting rule asks of its toolkit.
class StatusLabel {
 public:
  virtual ~StatusLabel() = default;

  // Takes the text. When `paintNow` is false the label is kept from painting it until Paint():
  // left alone, it would be painted at the next handling of events, which comes every tenth line.
  virtual void SetText(std::u16string_view text, bool paintNow) = 0;
  // Paints the text last set before returning, and has a screen reader hear of it.
  virtual void Paint() = 0;
  // The frame timer: after `wait`, and until it is stopped, the window calls
  // StatusPainting::FrameTimerCame().
  virtual void StartFrameTimer(std::chrono::milliseconds wait) = 0;
  virtual void StopFrameTimer() = 0;
};

// Sets the status label's text and paints it. A text set just after the run handled pending
// events is a progress text, set again within microseconds on a long list: it is painted only when
// a frame's time has passed since the last paint, and otherwise a frame after that one, when
// events are next handled or the frame timer comes, if no newer text has come meanwhile. Any other
// text is painted at once, and so is an unpainted text that the run leaves without handling
// events: the last progress text before "Writing Files..." is on the screen before the files are
// written.
class StatusPainting {
 public:
  explicit StatusPainting(StatusLabel& label) : label_(label) {}

  void Show(std::u16string_view text);

  // Called just before the run handles pending events.
  void BeforePendingEvents();

  // Paints the text last shown, if it is not on the screen yet.
  void FrameTimerCame();

 private:
  using Clock = std::chrono::steady_clock;

  bool FrameHasPassed() const;
  void Paint();

  StatusLabel& label_;
  Clock::time_point lastPaint_{};
  bool unpainted_ = false;
  bool eventsSinceText_ = false;
  bool timerStarted_ = false;
};

}  // namespace ostrivel::lookup
