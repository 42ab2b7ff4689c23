#include "lookup/lookup_run.h"

#include <algorithm>
#include <vector>

#include "lookup/amount.h"
#include "lookup/ansi_text.h"
#include "lookup/cell_hash.h"
#include "lookup/lookup_list_file.h"
#include "lookup/parcel_index.h"
#include "lookup/report_text.h"
#include "lookup/utf_text.h"

namespace ostrivel::lookup {
namespace {

constexpr std::int32_t kProgressEvery = 10;
constexpr std::int32_t kRemovedColumns = 15;

// A parcel number of the list and where its candidate rows stand.
struct ParcelLookup {
  std::string parcelNumber;
  std::uint32_t firstCandidate;
  std::uint32_t candidates;
};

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
  // The run works with these copies to its end; edits of the boxes meanwhile do not reach it.
  std::string lenderPath = ToAnsi(window.DataPathText());
  const std::string lookupPath = ToAnsi(window.ListPathText());
  if (archiveStep) archiveStep(lenderPath, window);
  if (!InputsComplete(window, lenderPath, lookupPath)) return;

  if (!lookupPath.empty()) {
    window.SetStatus(u"Loading List...");
    window.SetLookupListText(LoadLookupListText(FromAnsi(lookupPath)));
  }
  lenderGrid.LoadFromCSV(FromAnsi(lenderPath), -1, -1);
  window.SetStatus(u"Trimming Lender File...");
  lenderGrid.RemoveCols(lenderGrid.ColumnByHeader(u"owner"), kRemovedColumns);

  const std::int32_t lineCount = window.LookupLineCount();
  const ParcelIndex index(lenderGrid.FirstColumnHashes());
  const std::int32_t totalDueColumn = lenderGrid.ColumnByHeader(u"totaldue");

  // First every line finds the rows whose first cell may hold its parcel number; then the cells
  // of all those rows are read in one pass over the lender file; then each line's rows give their
  // found lines, in the order of the lines and, within a line, of the rows.
  std::vector<ParcelLookup> lookups;
  lookups.reserve(lineCount);
  std::vector<std::int32_t> candidates;
  for (std::int32_t line = 0; line < lineCount; ++line) {
    if (line % kProgressEvery == 0) {
      window.SetStatus(ProgressText(line, lineCount));
      window.ProcessPendingEvents();
    }
    std::string parcelNumber = ToAnsi(RightTrim(window.LookupLine(line)));
    if (parcelNumber.empty()) continue;
    const std::string cellText = AnsiToUtf8(parcelNumber);
    const auto first = static_cast<std::uint32_t>(candidates.size());
    index.ForEachRow(CellHash(cellText), [&](std::int32_t row) {
      // Without a "totaldue" column the first matching row fails, as reading its amount would.
      if (totalDueColumn < 0 && lenderGrid.Cells(0, row) == FromAnsi(parcelNumber)) {
        lenderGrid.Cells(totalDueColumn, row);
      }
      candidates.push_back(row);
    });
    lookups.push_back(
        {std::move(parcelNumber), first, static_cast<std::uint32_t>(candidates.size()) - first});
  }

  // The distinct rows in ascending order, and for each candidate where its row stands among them.
  std::vector<std::uint64_t> order(candidates.size());
  for (std::size_t i = 0; i < candidates.size(); ++i) {
    order[i] = static_cast<std::uint64_t>(candidates[i]) << 32 | i;
  }
  std::sort(order.begin(), order.end());
  std::vector<std::int32_t> rows;
  std::vector<std::uint32_t> positions(candidates.size());
  for (std::uint64_t entry : order) {
    const auto row = static_cast<std::int32_t>(entry >> 32);
    if (rows.empty() || rows.back() != row) rows.push_back(row);
    positions[static_cast<std::uint32_t>(entry)] = static_cast<std::uint32_t>(rows.size() - 1);
  }
  order = {};

  std::vector<std::string> firstCells(rows.size());
  std::vector<std::string> totalDues(rows.size());
  std::size_t next = 0;  // rows come back in the order asked for
  lenderGrid.ReadCells(rows, 0, std::max(totalDueColumn, 0),
                       [&](std::int32_t, std::string_view first, std::string_view totalDue) {
                         firstCells[next] = first;
                         totalDues[next] = Utf8ToAnsi(totalDue);
                         ++next;
                       });

  double total = 0;
  for (const ParcelLookup& lookup : lookups) {
    const std::string cellText = AnsiToUtf8(lookup.parcelNumber);
    bool found = false;
    for (std::uint32_t i = lookup.firstCandidate; i < lookup.firstCandidate + lookup.candidates;
         ++i) {
      const std::uint32_t at = positions[i];
      if (firstCells[at] != cellText) continue;
      total += AmountOf(totalDues[at]);
      foundMemo.Append(FoundLine(lookup.parcelNumber, totalDues[at]));
      found = true;
    }
    if (!found) notFoundMemo.Append(lookup.parcelNumber);
  }

  window.SetStatus(ProgressText(lineCount, lineCount));
  window.SetStatus(u"Writing Files...");
  foundMemo.SaveToFile(u"LockBoxFile.txt");
  notFoundMemo.SaveToFile(u"LockBoxNotFound.txt");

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
