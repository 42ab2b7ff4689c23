// What a lookup run tells the one who started it while it goes: typed events, and the window texts
// they stand for.

#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "lookup/checks/list_checks.h"

namespace ostrivel::lookup {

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

// What the run is doing, as a window's status label tells it. A status is told again when the run
// goes on after waiting for the folder.
enum class RunStatus {
  Unzipping,      // a ZIP lender file is extracted
  LoadingList,    // the lookup file is read
  Trimming,       // the lender file's columns are removed
  WritingFiles,   // the two reports are written
  FreeingMemory,  // after the total: what the run held is let go
  Done,
};

// The inputs a run was started without; it then stops before reading anything.
struct MissingInputs {
  bool lenderFile = false;  // no lender path
  bool lookupList = false;  // no lookup path, and the list holds no text
};

enum class MessageIcon { None, Warning };

// Hears a lookup run. Every event has a body that does what the window shows for it: a status
// text or a message box, through ShowStatus and ShowMessage. A window overrides those two and
// shows what it has always shown; a front end that is no window overrides the events it wants and
// learns what happened from them and from the run's result, reading no text.
//
// Events come on the run's thread, in this order for a finished run: PhaseBegins(Started),
// StatusChanged(Unzipping) for a ZIP lender file, StatusChanged(LoadingList) when there is a lookup
// file, StatusChanged(Trimming), Progress every kProgressEvery lines and once at the end,
// StatusChanged(WritingFiles), TotalReady, ChecksFound when some checks fired,
// StatusChanged(FreeingMemory), StatusChanged(Done). The phases are marked between them.
class RunListener {
 public:
  virtual ~RunListener() = default;

  // The run begins a phase, for a front end that times them; nothing is shown.
  virtual void PhaseBegins(RunPhase) {}

  virtual void StatusChanged(RunStatus status);

  // `taken` of the list's `lineCount` lines have been looked up.
  virtual void Progress(std::int32_t taken, std::int32_t lineCount);

  // The run stopped because inputs are missing: the "ERROR" box that lists them.
  virtual void InputsMissing(MissingInputs missing);

  // Called over and over while the run waits for another run to finish putting files in the same
  // folder: the waiting text, and the window's events handled meanwhile.
  virtual void WaitingForFolder();

  // The reports are on disk: the "Total" box, which the run waits to be closed.
  virtual void TotalReady(double total);

  // After the total, when some checks fired: the "Check the list" box, which the run waits to be
  // closed. A run whose list sets off no check does not call it.
  virtual void ChecksFound(const std::vector<ListCheck>& checks);

  // Lets a window handle every event already queued for its thread (typing, browsing, a close),
  // without waiting for new ones; the run asks this every kProgressEvery lines.
  virtual void HandlePendingEvents() {}

  static constexpr std::int32_t kProgressEvery = 10;
  static constexpr std::u16string_view kWaitingForFolder =
      u"Waiting for another run in this folder...";

 protected:
  // Shows the status text and redraws the label before returning; runs no other window event.
  virtual void ShowStatus(std::u16string_view) {}

  // A modal message box with an OK button; returns when the user has closed it.
  virtual void ShowMessage(std::u16string_view /*text*/, std::u16string_view /*caption*/,
                           MessageIcon) {}
};

// The status label's text for the status.
std::u16string_view StatusText(RunStatus status);

// The caption of the box that tells the checks.
inline constexpr std::u16string_view kChecksCaption = u"Check the list";

// The text of the "ERROR" box that lists the missing inputs.
std::u16string MissingInputsText(MissingInputs missing);

}  // namespace ostrivel::lookup
