#include "cli/batch_window.h"

#include <ostream>

#include "lookup/text/utf_text.h"

namespace ostrivel::cli {

BatchWindow::BatchWindow(std::u16string lenderPath, std::u16string lookupPath, std::ostream& out,
                         std::ostream& err, bool errIsTerminal, bool quiet)
    : lenderPath_(std::move(lenderPath)),
      lookupPath_(std::move(lookupPath)),
      out_(out),
      status_(err, errIsTerminal),
      quiet_(quiet) {}

std::u16string BatchWindow::DataPathText() { return lenderPath_; }

bool BatchWindow::LookupListIsEmpty() { return list_.Text().empty(); }

std::int32_t BatchWindow::LookupLineCount() { return list_.LineCount(); }

std::u16string BatchWindow::LookupLine(std::int32_t index) {
  return std::u16string(list_.Line(index));
}

void BatchWindow::SetLookupListText(std::u16string text) { list_.SetText(std::move(text)); }

void BatchWindow::SetStatus(std::u16string_view text) {
  if (!quiet_) status_.Show(lookup::ToUtf8(text));
}

void BatchWindow::ShowMessage(std::u16string_view text, std::u16string_view caption,
                              lookup::MessageIcon icon) {
  if (icon == lookup::MessageIcon::Warning) {
    error_ = lookup::ToUtf8(text);
  } else if (caption == u"Total") {
    out_ << lookup::ToUtf8(text) << '\n' << std::flush;
  }
}

}  // namespace ostrivel::cli
