// The found and not-found lists of a run, and how they are saved as the two reports.

#include "lookup/reports/report_list.h"

#include "lookup/errors/errors.h"
#include "lookup/errors/system_error.h"
#include "lookup/platform/folder_lock.h"
#include "lookup/reports/pending_report.h"
#include "lookup/text/utf_text.h"

namespace ostrivel::lookup {

void ReportList::Append(std::string_view line) {
  text_.insert(text_.end(), line.begin(), line.end());
  text_.push_back('\r');
  text_.push_back('\n');
}

char* ReportList::Extend(std::size_t bytes) {
  const std::size_t start = text_.size();
  text_.resize(start + bytes);
  return text_.data() + start;
}

void ReportList::Clear() { text_.clear(); }

void ReportList::SaveToFile(std::u16string_view fileName) const {
  PendingReport(ToUtf8(fileName), Text()).Replace();
}

void SaveReportPair(const ReportList& first, std::u16string_view firstName,
                    const ReportList& second, std::u16string_view secondName,
                    const std::function<void()>& whileWaiting) {
  const std::string firstFile = ToUtf8(firstName);
  // The lock comes before the reports are written: making a new report asks whether the report's
  // name may be replaced, which on Windows opens it and so would make another run's rename fail.
  const FolderLock lock(firstFile, whileWaiting);
  PendingReport firstReport(firstFile, first.Text());
  PendingReport secondReport(ToUtf8(secondName), second.Text());
  ReplacePair(firstReport, secondReport);
  // Until the folder is flushed, a power cut could bring the earlier pair back, or one of each.
  if (!FlushFolder(firstFile)) {
    const int error = LastSystemError();
    throw Exception("The reports are in place, but the system could not store the folder \"" +
                    FullFolderPath(firstFile) + "\" on its disk (" + SystemErrorText(error) + ")");
  }
}

}  // namespace ostrivel::lookup
