// What the lookup run sees of the window: the operations through which it reads and shows.

#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "lookup/reports/partly_read_amounts.h"

namespace ostrivel::lookup {

enum class MessageIcon { None, Warning };

// The phases of a run, in the order a finished run begins them. A phase lasts until the next mark;
// a run without a lookup file skips ListLoading, and a run that stops early marks no more.
enum class RunPhase {
  Started,       // before the archive step and the check of the inputs
  ListLoading,   // the lookup file is read
  TableLoading,  // the lender file's first row is read (all of it, when its first look read it)
  Trimming,      // the 15 columns from "owner" on are removed
  Indexing,      // the lookup is set up
  LookingUp,     // the list's numbers are taken line by line, then the lender file's other rows
                 // are scanned once for them
  Writing,       // the two reports are written
  Finished,      // the reports are on disk; the total is shown next
};

// The visible controls of the main window, as the lookup run sees them. The run reaches the window
// through these operations and nothing else, so a batch front end or a test can stand in for it.
// Texts are UTF-16, as the window's boxes hold them.
class Window {
 public:
  virtual ~Window() = default;

  // The texts of the lender path box and the lookup path box.
  virtual std::u16string DataPathText() = 0;
  virtual std::u16string ListPathText() = 0;

  // Whether the list box holds no text at all; a single blank or line break is not empty.
  virtual bool LookupListIsEmpty() = 0;

  // The rows in which the list box shows its text: a text line wider than the box is as many rows
  // as it wraps onto, and a last empty row does not count. Both are read from the box when asked,
  // so they reflect edits made while the run handles pending events. An index at or beyond the
  // count gives the empty text.
  virtual std::int32_t LookupLineCount() = 0;
  virtual std::u16string LookupLine(std::int32_t index) = 0;

  // Replaces the whole text of the list box (line breaks CR LF). Throws EInvalidOperation when the
  // box cannot hold it, leaving its text as it was.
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

  // Tells that the run begins a phase, for a front end that times them; nothing is shown.
  virtual void MarkPhase(RunPhase phase) = 0;

  // Tells of the found rows whose total-due text the amount rule reads only in part, once the
  // reports are written and before the total is shown; only when there are some. The total and
  // the reports stay as the rules give them: a front end may warn that they differ.
  virtual void NotePartlyReadAmounts(const PartlyReadAmounts& amounts) = 0;

  // Called over and over while the run waits for another run to finish putting files in the same
  // folder: shows the waiting text and keeps the window answering meanwhile.
  virtual void WaitForFolder() {
    SetStatus(kWaitingForFolder);
    ProcessPendingEvents();
  }

  static constexpr std::u16string_view kWaitingForFolder =
      u"Waiting for another run in this folder...";
};

}  // namespace ostrivel::lookup
