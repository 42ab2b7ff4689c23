// The file an archive entry is written to, started where the systems differ (StartEntryFile).

#include "archive/output_file.h"

#include <utility>

#include "lookup/platform/entry_file.h"

namespace ostrivel::archive {

std::optional<OutputFile> OutputFile::Create(const std::string& path,
                                             const lookup::FileIdentity& archive) {
  std::optional<lookup::ReplacementFile> file = lookup::StartEntryFile(path, archive);
  if (!file) return std::nullopt;
  return OutputFile(std::move(*file));
}

bool OutputFile::Write(const char* data, std::size_t size) { return file_.Write(data, size); }

void OutputFile::SetTimes(FileTime creation, FileTime access, FileTime modification) {
  file_.SetTimes(creation.time_since_epoch().count(), access.time_since_epoch().count(),
                 modification.time_since_epoch().count());
}

// The entries are not flushed to the disk one by one: an archive of many small files would take
// far longer, and a table cut short by a crash shows as a failed load, never as a short one.
bool OutputFile::Finish() { return file_.Close(false) && file_.Commit(); }

}  // namespace ostrivel::archive
