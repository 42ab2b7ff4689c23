#include "lookup/pending_report.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "lookup/errors.h"

namespace ostrivel::lookup {
namespace {

// The report's name must be free, or a file that this process may write: a rename would replace a
// read-only report, or a device, or fail only after the other report of the pair had been replaced.
const std::string& WritableReportName(const std::string& fileName) {
  struct stat status {};
  if (::stat(fileName.c_str(), &status) != 0) return fileName;
  if (S_ISDIR(status.st_mode)) throw EFCreateError(FullPath(fileName), EISDIR);
  if (!S_ISREG(status.st_mode)) throw EFCreateError(FullPath(fileName), EEXIST);
  if (::access(fileName.c_str(), W_OK) != 0) throw EFCreateError(FullPath(fileName), errno);
  return fileName;
}

}  // namespace

PendingReport::PendingReport(const std::string& fileName, std::string_view bytes)
    : fileName_(fileName), file_(WritableReportName(fileName)) {
  if (!file_.Valid()) throw EFCreateError(FullPath(fileName_), errno);
  if (!file_.Write(bytes.data(), bytes.size()) || !file_.Close(true)) throw EWriteError();
}

void PendingReport::Replace() {
  if (!file_.Commit()) throw EFCreateError(FullPath(fileName_), errno);
}

}  // namespace ostrivel::lookup
