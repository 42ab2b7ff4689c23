#include "lookup/lookup_run.h"

#include <future>
#include <stop_token>

#include "lookup/ansi_text.h"
#include "lookup/lender_file.h"
#include "lookup/lookup_list_file.h"
#include "lookup/parcel_matcher.h"
#include "lookup/report_text.h"
#include "lookup/utf_text.h"

namespace ostrivel::lookup {
namespace {

constexpr std::int32_t kProgressEvery = 10;
constexpr std::int32_t kRemovedColumns = 15;

// Shows the "ERROR" box when an input is missing; returns whether the inputs are complete.
bool InputsComplete(Window& window, const std::string& lenderPath, const std::string& lookupPath) {
  bool noLender = lenderPath.empty();
  bool noList = lookupPath.empty() && window.LookupListIsEmpty();
  if (!noLender && !noList) return true;

  std::u16string message = u"The following Errors have occured:\n\n";
  if (noLender) message += u"   - You Must Select a Lender File to Search.\n";
  if (noList) message += u"   - You Must Select a Lookup File or Type a List of Parcel Numbers.\n";
  window.ShowMessage(message, u"ERROR", MessageIcon::Warning);
  return false;
}

void Run(Window& window, LenderTable& lenderGrid, ReportList& foundMemo, ReportList& notFoundMemo,
         const ArchiveStep& archiveStep) {
  window.MarkPhase(RunPhase::Started);
  // The run works with these copies to its end; edits of the boxes meanwhile do not reach it.
  // Paths keep every character as typed or chosen: they go to the file system as they are.
  std::string lenderPath = ToUtf8(window.DataPathText());
  const std::string lookupPath = ToUtf8(window.ListPathText());
  if (archiveStep) archiveStep(lenderPath, window);
  if (!InputsComplete(window, lenderPath, lookupPath)) return;

  if (!lookupPath.empty()) {
    window.MarkPhase(RunPhase::ListLoading);
    window.SetStatus(u"Loading List...");
    // The lender file is read on another core while the list loads. Nothing of it reaches the
    // table before the list is in place, so a list that fails to load fails first, as it would
    // without the overlap; the reading is then stopped, so that the failure shows at once however
    // large the file, and dropped.
    std::stop_source stopReading;
    auto reading = std::async(std::launch::async, &LenderTable::ReadFile, FromUtf8(lenderPath), -1,
                              -1, stopReading.get_token());
    try {
      window.SetLookupListText(LoadLookupListText(FromUtf8(lookupPath)));
    } catch (...) {
      stopReading.request_stop();
      throw;
    }
    window.MarkPhase(RunPhase::TableLoading);
    lenderGrid.Take(reading.get());
  } else {
    window.MarkPhase(RunPhase::TableLoading);
    lenderGrid.LoadFromCSV(FromUtf8(lenderPath), -1, -1);
  }
  window.MarkPhase(RunPhase::Trimming);
  window.SetStatus(u"Trimming Lender File...");
  lenderGrid.RemoveCols(lenderGrid.ColumnByHeader(u"owner"), kRemovedColumns);

  window.MarkPhase(RunPhase::Indexing);
  const std::int32_t lineCount = window.LookupLineCount();
  ParcelMatcher matcher(lenderGrid, lenderGrid.ColumnByHeader(u"totaldue"), lineCount);
  window.MarkPhase(RunPhase::LookingUp);
  for (std::int32_t line = 0; line < lineCount; ++line) {
    if (line % kProgressEvery == 0) {
      window.SetStatus(ProgressText(line, lineCount));
      window.ProcessPendingEvents();
    }
    const std::string parcelNumber = ToAnsi(RightTrim(window.LookupLine(line)));
    if (!parcelNumber.empty()) matcher.Add(parcelNumber);
  }
  matcher.ReadRows();
  const double total = matcher.Report(foundMemo, notFoundMemo);

  window.SetStatus(ProgressText(lineCount, lineCount));
  window.MarkPhase(RunPhase::Writing);
  window.SetStatus(u"Writing Files...");
  SaveReportPair(foundMemo, u"LockBoxFile.txt", notFoundMemo, u"LockBoxNotFound.txt");

  window.MarkPhase(RunPhase::Finished);
  window.ShowMessage(TotalText(total), u"Total", MessageIcon::None);
  window.SetStatus(u"Freeing Memory...");
  foundMemo.Clear();
  notFoundMemo.Clear();
  lenderGrid.Clear();
  window.SetStatus(u"Done");
}

}  // namespace

void ProcessClick(Window& window, LenderTable& LenderGrid, ReportList& FoundMemo,
                  ReportList& NotFoundMemo, const ArchiveStep& archiveStep) {
  window.SetProcessEnabled(false);
  try {
    Run(window, LenderGrid, FoundMemo, NotFoundMemo, archiveStep);
  } catch (...) {
    // Leave nothing of a failed run behind, so that the next run reports only its own lines.
    FoundMemo.Clear();
    NotFoundMemo.Clear();
    LenderGrid.Clear();
    window.SetProcessEnabled(true);
    throw;
  }
  window.SetProcessEnabled(true);
}

}  // namespace ostrivel::lookup
