// The Process command: the lookup run from the check of its inputs to the total.

#include "lookup/run/lookup_run.h"

#include <memory>
#include <utility>

#include "lookup/errors/errors.h"
#include "lookup/lender_file/lender_file.h"
#include "lookup/lookup_list/lookup_list_file.h"
#include "lookup/reports/report_text.h"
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
  const std::optional<InputFile> extractedTable =
      archiveStep ? archiveStep(lenderPath, window) : std::nullopt;
  if (!InputsComplete(window, lenderPath, lookupPath)) return;

  if (!lookupPath.empty()) {
    window.MarkPhase(RunPhase::ListLoading);
    window.SetStatus(u"Loading List...");
    window.SetLookupListText(LoadLookupListText(FromUtf8(lookupPath)));
  }
  window.MarkPhase(RunPhase::TableLoading);
  // The table takes only the lender file's first row now, for its headers; the other rows are
  // read once, after the list's lines, for the rows whose key is a parcel number of the list.
  std::unique_ptr<LenderFile> firstRow = LenderTable::ReadFirstRow(FromUtf8(lenderPath));
  LenderFile* const file = firstRow.get();
  lenderGrid.Take(std::move(firstRow));
  window.MarkPhase(RunPhase::Trimming);
  window.SetStatus(u"Trimming Lender File...");
  const std::int32_t owner = lenderGrid.ColumnByHeader(u"owner");
  // A whole load would have met the faults of the file's text before its header was used.
  if (owner < 0 && file) file->CheckText();
  lenderGrid.RemoveCols(owner, kRemovedColumns);
  const std::int32_t totalDueColumn = lenderGrid.ColumnByHeader(u"totaldue");

  window.MarkPhase(RunPhase::Indexing);
  const std::int32_t lineCount = window.LookupLineCount();
  ParcelSearch search(lineCount);
  window.MarkPhase(RunPhase::LookingUp);
  for (std::int32_t line = 0; line < lineCount; ++line) {
    if (line % kProgressEvery == 0) {
      window.SetStatus(ProgressText(line, lineCount));
      window.ProcessPendingEvents();
    }
    const std::string parcelNumber = ToAnsi(RightTrim(window.LookupLine(line)));
    if (!parcelNumber.empty()) search.Add(parcelNumber);
  }
  // The key is the field that the removal leaves in the first column: the first one after those
  // removed when "owner" heads the first column. The first row does not tell how wide the table
  // is, but a table too narrow for that field holds it in no row, and then no row matches, as the
  // empty column that the removal leaves matches none.
  const std::int64_t keyField = owner == 0 ? kRemovedColumns : 0;
  search.Scan(*file, keyField, lenderGrid.FileFieldAt(totalDueColumn));
  // Without a "totaldue" column the first match fails, as reading its cell would.
  if (totalDueColumn < 0 && search.FoundAny()) throw EListError(totalDueColumn);
  PartlyReadAmounts partlyRead;
  const double total = search.Report(foundMemo, notFoundMemo, partlyRead);

  window.SetStatus(ProgressText(lineCount, lineCount));
  window.MarkPhase(RunPhase::Writing);
  window.SetStatus(u"Writing Files...");
  bool waited = false;
  SaveReportPair(foundMemo, u"LockBoxFile.txt", notFoundMemo, u"LockBoxNotFound.txt", [&] {
    waited = true;
    window.WaitForFolder();
  });
  if (waited) window.SetStatus(u"Writing Files...");
  if (partlyRead.count > 0) window.NotePartlyReadAmounts(partlyRead);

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
