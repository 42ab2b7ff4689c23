// A report written in full under a name of its own before it takes the report's name.

#pragma once

#include <string>
#include <string_view>

#include "lookup/platform/replacement_file.h"

namespace ostrivel::lookup {

// A report file's new content, written whole beside the report and flushed to the disk, waiting to
// take the report's place. Dropped before Replace, it leaves the report as it was and nothing else.
class PendingReport {
 public:
  // fileName: UTF-8, relative to the current directory or absolute. Throws EFCreateError, naming
  // the report's full path, when the report is a folder, a device or a file that may not be
  // written, or when no new file can be made in its folder; EWriteError when writing or flushing
  // fails.
  PendingReport(const std::string& fileName, std::string_view bytes);

  // Puts the new content in the report's place in one step. Throws EFCreateError when that fails;
  // the report is then as it was.
  void Replace();

 private:
  friend void ReplacePair(PendingReport& first, PendingReport& second);

  std::string fileName_;
  ReplacementFile file_;
};

// Puts both reports in their places as one pair: both, or, when either fails, neither, with the
// earlier first report put back; the failure is then thrown as Replace throws it. Should the
// earlier first report not go back either, the message goes on to say which report is from which
// run.
void ReplacePair(PendingReport& first, PendingReport& second);

}  // namespace ostrivel::lookup
