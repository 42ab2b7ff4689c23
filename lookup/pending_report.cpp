#include "lookup/pending_report.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "lookup/errors.h"

namespace ostrivel::lookup {
namespace {

// The failure to create the report, with the error just reported: taken before the full path is
// made, which may set errno again.
EFCreateError CannotCreate(const std::string& fileName, int error = errno) {
  return EFCreateError(FullPath(fileName), error);
}

// The report's name must be free, or a file that this process may write: a rename would replace a
// read-only report, or a device, or fail only after the other report of the pair had been replaced.
const std::string& WritableReportName(const std::string& fileName) {
  struct stat status {};
  if (::stat(fileName.c_str(), &status) != 0) return fileName;
  if (S_ISDIR(status.st_mode)) throw CannotCreate(fileName, EISDIR);
  if (!S_ISREG(status.st_mode)) throw CannotCreate(fileName, EEXIST);
  if (::access(fileName.c_str(), W_OK) != 0) throw CannotCreate(fileName);
  return fileName;
}

}  // namespace

PendingReport::PendingReport(const std::string& fileName, std::string_view bytes)
    : fileName_(fileName), file_(WritableReportName(fileName)) {
  if (!file_.Valid()) throw CannotCreate(fileName_);
  if (!file_.Write(bytes.data(), bytes.size()) || !file_.Close(true)) throw EWriteError();
}

void PendingReport::Replace() {
  if (!file_.Commit()) throw CannotCreate(fileName_);
}

}  // namespace ostrivel::lookup
