#include "lookup/run/lookup_run.h"

#include <memory>
#include <optional>

#include "lookup/lender_file/lender_file.h"
#include "lookup/lookup_list/lookup_list_file.h"
#include "lookup/reports/report_text.h"
#include "lookup/search/parcel_matcher.h"
#include "lookup/search/parcel_search.h"
#include "lookup/text/ansi_text.h"
#include "lookup/text/utf_text.h"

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
    window.SetLookupListText(LoadLookupListText(FromUtf8(lookupPath)));
  }
  window.MarkPhase(RunPhase::TableLoading);
  // A table that holds no load takes only the lender file's first row now; the other rows are
  // read once, after the list's lines, for the rows whose first cell is a parcel number of the
  // list. A table that still holds a load, whose cells may show beside the new file's, takes the
  // whole file, as does one whose columns turn out not to be the file's plain fields.
  LenderFile* file = nullptr;
  const std::u16string lenderName = FromUtf8(lenderPath);
  if (lenderGrid.IsLoaded()) {
    lenderGrid.LoadFromCSV(lenderName, -1, -1);
  } else {
    std::unique_ptr<LenderFile> firstRow = LenderTable::ReadFirstRow(lenderName);
    // A file whose first row swallows the rest was read whole already.
    if (firstRow && !firstRow->HoldsAllRows()) file = firstRow.get();
    lenderGrid.Take(std::move(firstRow));
  }
  window.MarkPhase(RunPhase::Trimming);
  window.SetStatus(u"Trimming Lender File...");
  const std::int32_t owner = lenderGrid.ColumnByHeader(u"owner");
  lenderGrid.RemoveCols(owner, kRemovedColumns);
  std::int32_t totalDueColumn = lenderGrid.ColumnByHeader(u"totaldue");
  const std::int64_t totalDueField = lenderGrid.FileFieldAt(totalDueColumn);
  if (file && (lenderGrid.FileFieldAt(0) != 0 || totalDueField < 0)) {
    file = nullptr;
    lenderGrid.Clear();
    lenderGrid.LoadFromCSV(lenderName, -1, -1);
    lenderGrid.RemoveCols(owner, kRemovedColumns);
    totalDueColumn = lenderGrid.ColumnByHeader(u"totaldue");
  }

  window.MarkPhase(RunPhase::Indexing);
  const std::int32_t lineCount = window.LookupLineCount();
  std::optional<ParcelSearch> search;
  std::optional<ParcelMatcher> matcher;
  if (file) {
    search.emplace(lineCount);
  } else {
    matcher.emplace(lenderGrid, totalDueColumn, lineCount);
  }
  window.MarkPhase(RunPhase::LookingUp);
  for (std::int32_t line = 0; line < lineCount; ++line) {
    if (line % kProgressEvery == 0) {
      window.SetStatus(ProgressText(line, lineCount));
      window.ProcessPendingEvents();
    }
    const std::string parcelNumber = ToAnsi(RightTrim(window.LookupLine(line)));
    if (parcelNumber.empty()) continue;
    if (search) {
      search->Add(parcelNumber);
    } else {
      matcher->Add(parcelNumber);
    }
  }
  double total;
  if (search) {
    search->Scan(*file, totalDueField);
    total = search->Report(foundMemo, notFoundMemo);
  } else {
    matcher->ReadRows();
    total = matcher->Report(foundMemo, notFoundMemo);
  }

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
