// A report written in full under a name of its own before it takes the report's name.

#include "lookup/reports/pending_report.h"

#include "lookup/errors/errors.h"
#include "lookup/errors/system_error.h"
#include "lookup/platform/earlier_file.h"
#include "lookup/platform/full_path.h"

namespace ostrivel::lookup {
namespace {

// The failure to create the report, with the error given: taken before the full path is made,
// which may set the system's error again.
EFCreateError CannotCreate(const std::string& fileName, int error) {
  return EFCreateError(FullPath(fileName), error);
}

// The report's name must be free, or a file that may be replaced: otherwise the rename would fail
// only after the other report of the pair had been replaced.
const std::string& WritableReportName(const std::string& fileName) {
  if (const int refusal = ReplaceRefusal(fileName); refusal != 0) {
    throw CannotCreate(fileName, refusal);
  }
  return fileName;
}

std::string Quoted(const std::string& text) { return "\"" + text + "\""; }

// After the pair's commit failed (failure) and the first report's earlier file could not be put
// back (error), the failure with what each report now holds.
Exception MixedPair(const EFCreateError& failure, const std::string& firstName,
                    const std::string& secondName, const EarlierFile& earlier, int error) {
  std::string message = WithFullStop(failure.what()) + " ";
  if (earlier.TargetMissing()) {
    message += Quoted(firstName) + " is missing: the earlier one could not be put back from " +
               Quoted(FullPath(earlier.KeptName()));
  } else {
    message += Quoted(firstName) + " is from this run, but " + Quoted(secondName) + " is not: ";
    message += earlier.KeptName().empty()
                   ? "this run's " + Quoted(firstName) + " could not be removed"
                   : "the earlier " + Quoted(firstName) + " could not be put back";
  }
  return Exception(message + " (" + SystemErrorText(error) + ").");
}

}  // namespace

PendingReport::PendingReport(const std::string& fileName, std::string_view bytes)
    : fileName_(fileName), file_(WritableReportName(fileName)) {
  if (!file_.Valid()) throw CannotCreate(fileName_, LastSystemError());
  if (!file_.Write(bytes.data(), bytes.size()) || !file_.Close(true)) throw EWriteError();
}

void PendingReport::Replace() {
  if (!file_.Commit()) throw CannotCreate(fileName_, LastSystemError());
}

void ReplacePair(PendingReport& first, PendingReport& second) {
  EarlierFile earlier(first.fileName_);
  if (!earlier.Valid()) throw CannotCreate(first.fileName_, LastSystemError());
  bool firstReplaced = false;
  try {
    first.Replace();
    firstReplaced = true;
    second.Replace();
  } catch (const EFCreateError& failure) {
    if (!firstReplaced && !earlier.TargetMissing()) {
      // The first report is the earlier one still: only its second name goes.
      earlier.Discard();
      throw;
    }
    if (earlier.PutBack()) throw;
    throw MixedPair(failure, first.fileName_, second.fileName_, earlier, LastSystemError());
  }
  // A copy that cannot be removed is left for the next run to remove.
  earlier.Discard();
}

}  // namespace ostrivel::lookup
