// The window as the batch command plays it: its paths and list from the command line, its status
// texts and total on the command's streams.

#include "cli/batch_window.h"

#include <ostream>

#include "lookup/reports/report_text.h"
#include "lookup/text/ansi_text.h"
#include "lookup/text/utf_text.h"

namespace ostrivel::cli {

// Answers a run's questions from stored paths and a plain list, and sends what the run shows to
// the stream that suits it. Status texts pass through ProgressLine unless quiet, the total goes to
// the output stream, and a warning box is only remembered, for Error() to hand out afterwards.
// SetStatus and WaitForFolder share waitShown_, so a new status lets the next wait be told again.
BatchWindow::BatchWindow(std::u16string lenderPath, std::u16string lookupPath, std::ostream& out,
                         std::ostream& err, bool errIsTerminal, bool quiet)
    : lenderPath_(std::move(lenderPath)),
      lookupPath_(std::move(lookupPath)),
      out_(out),
      err_(err),
      status_(err, errIsTerminal),
      quiet_(quiet) {}

std::u16string BatchWindow::DataPathText() { return lenderPath_; }

bool BatchWindow::LookupListIsEmpty() { return list_.IsEmpty(); }

std::int32_t BatchWindow::LookupLineCount() { return list_.LineCount(); }

std::u16string BatchWindow::LookupLine(std::int32_t index) { return list_.Line(index); }

void BatchWindow::SetLookupListText(std::u16string text) { list_.SetText(std::move(text)); }

void BatchWindow::SetStatus(std::u16string_view text) {
  waitShown_ = false;
  if (!quiet_) status_.Show(lookup::ToUtf8(text));
}

void BatchWindow::WaitForFolder() {
  if (waitShown_) return;
  if (quiet_) {
    err_ << lookup::ToUtf8(kWaitingForFolder) << '\n' << std::flush;
  } else {
    status_.Show(lookup::ToUtf8(kWaitingForFolder));
  }
  waitShown_ = true;
}

void BatchWindow::ShowMessage(std::u16string_view text, std::u16string_view caption,
                              lookup::MessageIcon icon) {
  // The icon is tested before the caption, so a warning is kept as the error even under the
  // caption "Total", and a later warning replaces an earlier one. A box that is neither a warning
  // nor a total is dropped.
  if (icon == lookup::MessageIcon::Warning) {
    error_ = lookup::ToUtf8(text);
  } else if (caption == u"Total") {
    out_ << lookup::ToUtf8(text) << '\n' << std::flush;
  }
}

void BatchWindow::NotePartlyReadAmounts(const lookup::PartlyReadAmounts& amounts) {
  err_ << "Warning: " << amounts.count
       << (amounts.count == 1 ? " found row has a total-due text"
                              : " found rows have total-due texts")
       << " that the total counts only in part (digit grouping, a currency sign, other text):\n";
  for (const lookup::PartlyReadAmounts::Row& row : amounts.rows) {
    err_ << "  " << lookup::ToUtf8(lookup::FromAnsi(row.parcelNumber)) << " \""
         << lookup::ToUtf8(lookup::FromAnsi(row.totalDueText)) << "\" counted as "
         << lookup::AmountText(row.amount) << '\n';
  }
  // The count may be larger than the rows listed: 12 counted with 10 listed ends in "and 2 more".
  // The test also keeps the unsigned subtraction from wrapping.
  if (amounts.count > amounts.rows.size()) {
    err_ << "  and " << amounts.count - amounts.rows.size() << " more\n";
  }
  err_ << std::flush;
}

}  // namespace ostrivel::cli
