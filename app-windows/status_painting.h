// The status label painted by the windows' painting rule, with the Windows API: the label kept
// from redrawing between paints, the frame timer, and the texts told to a screen reader.

#pragma once

#include <windows.h>

#include <chrono>
#include <string_view>

#include "lookup/run/status_painting.h"

namespace ostrivel::windows {

class StatusPainting : private lookup::StatusLabel {
 public:
  // The timer, on `window`, whose WM_TIMER the window passes to FrameTimerCame().
  static constexpr UINT_PTR kFrameTimer = 1;

  StatusPainting(HWND window, HWND label) : window_(window), label_(label) {}

  void Show(std::u16string_view text) { painting_.Show(text); }

  // Called just before the run handles pending events.
  void BeforePendingEvents() { painting_.BeforePendingEvents(); }

  void FrameTimerCame() { painting_.FrameTimerCame(); }

 private:
  void SetText(std::u16string_view text, bool paintNow) override;
  void Paint() override;
  void StartFrameTimer(std::chrono::milliseconds wait) override;
  void StopFrameTimer() override;

  HWND window_;
  HWND label_;
  bool redrawOff_ = false;
  lookup::StatusPainting painting_{*this};
};

}  // namespace ostrivel::windows
