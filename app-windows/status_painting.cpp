// The status label painted by the windows' painting rule, with the Windows API.

#include "app-windows/status_painting.h"

#include <string>

#include "app-windows/wide_text.h"

namespace ostrivel::windows {

void StatusPainting::SetText(std::u16string_view text, bool paintNow) {
  // Each change of the redrawing costs a call to the system, so it stays off across the texts set
  // between two paints.
  if (!paintNow && !redrawOff_) {
    SendMessageW(label_, WM_SETREDRAW, FALSE, 0);
    redrawOff_ = true;
  }
  SetWindowTextW(label_, std::wstring(Wide(text)).c_str());
}

void StatusPainting::Paint() {
  if (redrawOff_) {
    SendMessageW(label_, WM_SETREDRAW, TRUE, 0);
    InvalidateRect(label_, nullptr, TRUE);
    redrawOff_ = false;
  }
  UpdateWindow(label_);
  // A screen reader reads the label by its text, and hears of the new one through this event.
  NotifyWinEvent(EVENT_OBJECT_NAMECHANGE, label_, OBJID_CLIENT, CHILDID_SELF);
}

void StatusPainting::StartFrameTimer(std::chrono::milliseconds wait) {
  SetTimer(window_, kFrameTimer, static_cast<UINT>(wait.count()), nullptr);
}

void StatusPainting::StopFrameTimer() { KillTimer(window_, kFrameTimer); }

}  // namespace ostrivel::windows
