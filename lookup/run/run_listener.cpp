// The window texts that a lookup run's events stand for.

#include "lookup/run/run_listener.h"

#include "lookup/reports/report_text.h"
#include "lookup/text/utf_text.h"

namespace ostrivel::lookup {

// Turns run events into the words a user sees and passes them to one of two overridable hooks:
// passing texts go to ShowStatus, and those the user must close go to ShowMessage. Both hooks do
// nothing in the base class, so a listener that overrides neither shows nothing.
std::u16string_view StatusText(RunStatus status) {
  switch (status) {
    case RunStatus::Unzipping:
      return u"Unzipping...";
    case RunStatus::LoadingList:
      return u"Loading List...";
    case RunStatus::Trimming:
      return u"Trimming Lender File...";
    case RunStatus::WritingFiles:
      return u"Writing Files...";
    case RunStatus::FreeingMemory:
      return u"Freeing Memory...";
    case RunStatus::Done:
      return u"Done";
  }
  // The switch has no default, so a compiler can warn of a status added without a text; a value
  // outside the enumeration gives an empty text.
  return u"";
}

void RunListener::StatusChanged(RunStatus status) { ShowStatus(StatusText(status)); }

void RunListener::Progress(std::int32_t taken, std::int32_t lineCount) {
  ShowStatus(ProgressText(taken, lineCount));
}

// Both flags may be set, and one box then lists both lines; with neither set, the heading comes
// back alone.
std::u16string MissingInputsText(MissingInputs missing) {
  std::u16string message = u"The following Errors have occured:\n\n";
  if (missing.lenderFile) message += u"   - You Must Select a Lender File to Search.\n";
  if (missing.lookupList) {
    message += u"   - You Must Select a Lookup File or Type a List of Parcel Numbers.\n";
  }
  return message;
}

void RunListener::InputsMissing(MissingInputs missing) {
  ShowMessage(MissingInputsText(missing), u"ERROR", MessageIcon::Warning);
}

void RunListener::WaitingForFolder() {
  ShowStatus(kWaitingForFolder);
  HandlePendingEvents();
}

void RunListener::TotalReady(double total) {
  ShowMessage(TotalText(total), u"Total", MessageIcon::None);
}

void RunListener::ChecksFound(const std::vector<ListCheck>& checks) {
  // ChecksText gives UTF-8, while the message box takes UTF-16.
  ShowMessage(FromUtf8(ChecksText(checks)), kChecksCaption, MessageIcon::Warning);
}

}  // namespace ostrivel::lookup
