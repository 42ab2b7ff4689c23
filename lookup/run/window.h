// What a window's Process command works with: the form's path boxes, list box, status label,
// message boxes and button.

#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "lookup/run/run_listener.h"

namespace ostrivel::lookup {

// The visible controls of the main window, as its Process command sees them (ProcessClick). Texts
// are UTF-16, as the window's boxes hold them.
class Window {
 public:
  virtual ~Window() = default;

  // The texts of the lender path box and the lookup path box.
  virtual std::u16string DataPathText() = 0;
  virtual std::u16string ListPathText() = 0;

  // The list box as the run's lookup list (LookupList): whether it holds no text at all; the rows
  // in which it shows its text, a text line wider than the box being as many rows as it wraps
  // onto; and the replacement of its whole text, which throws EInvalidOperation when the box
  // cannot hold it.
  virtual bool LookupListIsEmpty() = 0;
  virtual std::int32_t LookupLineCount() = 0;
  virtual std::u16string LookupLine(std::int32_t index) = 0;
  virtual void SetLookupListText(std::u16string text) = 0;

  // Shows the status text and redraws the label before returning; runs no other window event.
  virtual void SetStatus(std::u16string_view text) = 0;

  // Handles every event already queued for the window's thread, then returns without waiting for
  // new ones. The user may browse, type or close the window meanwhile.
  virtual void ProcessPendingEvents() = 0;

  // A modal message box with an OK button; returns when the user has closed it.
  virtual void ShowMessage(std::u16string_view text, std::u16string_view caption,
                           MessageIcon icon) = 0;

  virtual void SetProcessEnabled(bool enabled) = 0;

  // Tells that a run begins a phase, for a test that follows them; nothing is shown.
  virtual void MarkPhase(RunPhase) {}
};

}  // namespace ostrivel::lookup
