// The window as the batch command plays it: its paths and list from the command line, its status
// texts and total on the command's streams.

#pragma once

#include <iosfwd>
#include <optional>
#include <string>

#include "cli/progress_line.h"
#include "cli/run_timings.h"
#include "lookup/lookup_list/plain_lookup_list.h"
#include "lookup/run/window.h"

namespace ostrivel::cli {

// The window as the batch command plays it: the path boxes hold the command's paths, the list
// does not wrap, status texts go to standard error (drawn for a terminal when `errIsTerminal`),
// the total to standard output, and an "ERROR" box is kept for the exit code.
class BatchWindow : public lookup::Window {
 public:
  BatchWindow(std::u16string lenderPath, std::u16string lookupPath, std::ostream& out,
              std::ostream& err, bool errIsTerminal, bool quiet);

  // The text of the "ERROR" box, if the run showed one.
  const std::optional<std::string>& Error() const { return error_; }

  const RunTimings& Timings() const { return timings_; }

  std::u16string DataPathText() override;
  std::u16string ListPathText() override { return lookupPath_; }
  bool LookupListIsEmpty() override;
  std::int32_t LookupLineCount() override;
  std::u16string LookupLine(std::int32_t index) override;
  void SetLookupListText(std::u16string text) override;
  void SetStatus(std::u16string_view text) override;
  void ProcessPendingEvents() override {}
  void ShowMessage(std::u16string_view text, std::u16string_view caption,
                   lookup::MessageIcon icon) override;
  void SetProcessEnabled(bool) override {}
  void MarkPhase(lookup::RunPhase phase) override { timings_.Note(phase); }
  // A warning on standard error, also when quiet: the total is not what the report shows.
  void NotePartlyReadAmounts(const lookup::PartlyReadAmounts& amounts) override;
  // Once a wait, on standard error, also when quiet: a scheduled job's log tells why it took long.
  void WaitForFolder() override;

 private:
  std::u16string lenderPath_;
  std::u16string lookupPath_;
  lookup::PlainLookupList list_;
  std::ostream& out_;
  std::ostream& err_;
  ProgressLine status_;
  bool quiet_;
  std::optional<std::string> error_;
  bool waitShown_ = false;
  RunTimings timings_;
};

}  // namespace ostrivel::cli
