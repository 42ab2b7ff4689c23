// The found and not-found lists of a run, and how they are saved as the two reports.

#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "lookup/platform/large_vector.h"

namespace ostrivel::lookup {

// The found list or the not-found list: lines appended in order, each followed by CR LF, saved as
// a report file. Lines are held as 8-bit text: the run builds them as 8-bit text, and the round
// trip through UTF-16 that a text box would add gives back every byte unchanged.
class ReportList {
 public:
  // Adds the line and CR LF at the end; line breaks inside the line are kept as they are.
  void Append(std::string_view line);

  // Adds this many bytes at the end, for the caller to write lines with their CR LF into, and
  // gives where they start.
  char* Extend(std::size_t bytes);

  // Makes the list's text empty.
  void Clear();

  // Writes the list's text as the file, with no byte-order mark, replacing the file whole: a
  // failure leaves a file of that name as it was. A relative name is resolved against the current
  // directory at this moment. Throws EFCreateError when the file cannot be created or replaced,
  // EWriteError when writing it fails; the list itself is never changed.
  void SaveToFile(std::u16string_view fileName) const;

  std::string_view Text() const { return {text_.data(), text_.size()}; }

 private:
  LargeVector<char> text_;
};

// Saves both lists as SaveToFile does, as one pair: both reports are replaced, or, when either
// fails, neither, and the failure is thrown as SaveToFile throws it. Only when the first report
// cannot be put back after the second failed are they left from two runs, and the message says
// which is from which.
//
// Runs that save into the same folder put their pairs in place one at a time, so that the folder
// never holds one run's first report beside another's second: the reports are written and
// replaced under the folder's lock (FolderLock), for which the run waits, calling whileWaiting
// meanwhile; its Exception is thrown when the folder stays locked. Once in place the pair is
// flushed to the disk with the folder's names; throws Exception when the system reports that this
// failed, the new pair then in place.
void SaveReportPair(const ReportList& first, std::u16string_view firstName,
                    const ReportList& second, std::u16string_view secondName,
                    const std::function<void()>& whileWaiting = {});

}  // namespace ostrivel::lookup
