// The found and not-found lists of a run, and how they are saved as the two reports.

#include "lookup/reports/report_list.h"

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
                    const ReportList& second, std::u16string_view secondName) {
  PendingReport firstReport(ToUtf8(firstName), first.Text());
  PendingReport secondReport(ToUtf8(secondName), second.Text());
  ReplacePair(firstReport, secondReport);
}

}  // namespace ostrivel::lookup
