// The batch command's run listener: the run's status on standard error, its total on standard
// output.

#include "cli/batch_listener.h"

#include <ostream>

#include "lookup/reports/report_text.h"
#include "lookup/text/ansi_text.h"
#include "lookup/text/utf_text.h"

namespace ostrivel::cli {

BatchListener::BatchListener(std::ostream& out, std::ostream& err, bool errIsTerminal, bool quiet)
    : out_(out), err_(err), status_(err, errIsTerminal), quiet_(quiet) {}

void BatchListener::StatusChanged(lookup::RunStatus status) {
  waitShown_ = false;
  if (!quiet_) status_.ShowPhase(lookup::ToUtf8(lookup::StatusText(status)));
}

void BatchListener::Progress(std::int32_t taken, std::int32_t lineCount) {
  waitShown_ = false;
  if (!quiet_) status_.ShowProgress(taken, lineCount);
}

void BatchListener::WaitingForFolder() {
  if (waitShown_) return;
  const std::string text = lookup::ToUtf8(kWaitingForFolder);
  if (quiet_) {
    err_ << text << '\n' << std::flush;
  } else {
    status_.ShowPhase(text);
  }
  waitShown_ = true;
}

void BatchListener::TotalReady(double total) {
  out_ << lookup::ToUtf8(lookup::TotalText(total)) << '\n' << std::flush;
}

void BatchListener::PartlyRead(const lookup::PartlyReadAmounts& amounts) {
  err_ << "Warning: " << amounts.count
       << (amounts.count == 1 ? " found row has a total-due text"
                              : " found rows have total-due texts")
       << " that the total counts only in part (digit grouping, a currency sign, other text):\n";
  for (const lookup::PartlyReadAmounts::Row& row : amounts.rows) {
    err_ << "  " << lookup::ToUtf8(lookup::FromAnsi(row.parcelNumber)) << " \""
         << lookup::ToUtf8(lookup::FromAnsi(row.totalDueText)) << "\" counted as "
         << lookup::AmountText(row.amount) << '\n';
  }
  if (amounts.count > amounts.rows.size()) {
    err_ << "  and " << amounts.count - amounts.rows.size() << " more\n";
  }
  err_ << std::flush;
}

}  // namespace ostrivel::cli
