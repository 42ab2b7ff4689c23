// A report written in full under a name of its own before it takes the report's name.

#include "lookup/reports/pending_report.h"

#include "lookup/errors/errors.h"
#include "lookup/errors/system_error.h"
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

}  // namespace

PendingReport::PendingReport(const std::string& fileName, std::string_view bytes)
    : fileName_(fileName), file_(WritableReportName(fileName)) {
  if (!file_.Valid()) throw CannotCreate(fileName_, LastSystemError());
  if (!file_.Write(bytes.data(), bytes.size()) || !file_.Close(true)) throw EWriteError();
}

void PendingReport::Replace() {
  if (!file_.Commit()) throw CannotCreate(fileName_, LastSystemError());
}

}  // namespace ostrivel::lookup
