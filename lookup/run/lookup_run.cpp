// The lookup run, from the check of its inputs to the total.

#include "lookup/run/lookup_run.h"

#include <memory>
#include <optional>
#include <utility>

#include "archive/archive_step.h"
#include "lookup/checks/failure_hint.h"
#include "lookup/checks/run_checks.h"
#include "lookup/checks/run_facts.h"
#include "lookup/errors/errors.h"
#include "lookup/errors/failure_message.h"
#include "lookup/lender_file/lender_file.h"
#include "lookup/lender_file/lender_table.h"
#include "lookup/lookup_list/lookup_list_file.h"
#include "lookup/platform/folder_lock.h"
#include "lookup/platform/full_path.h"
#include "lookup/reports/report_list.h"
#include "lookup/reports/report_text.h"
#include "lookup/search/parcel_search.h"
#include "lookup/text/ansi_text.h"
#include "lookup/text/utf_text.h"

namespace ostrivel::lookup {
namespace {

constexpr std::int32_t kRemovedColumns = 15;
constexpr std::u16string_view kFoundReport = u"LockBoxFile.txt";
constexpr std::u16string_view kNotFoundReport = u"LockBoxNotFound.txt";

// The parcel numbers of the list's lines, handed to the search as their turn comes.
void TakeLines(LookupList& list, RunListener& listener, ParcelSearch& search,
               std::int32_t lineCount) {
  for (std::int32_t line = 0; line < lineCount; ++line) {
    if (line % RunListener::kProgressEvery == 0) {
      listener.Progress(line, lineCount);
      listener.HandlePendingEvents();
    }
    const std::string parcelNumber = ToAnsi(RightTrim(list.Line(line)));
    if (!parcelNumber.empty()) search.Add(parcelNumber);
  }
  listener.Progress(lineCount, lineCount);
}

// The run, which records in `facts` what the hint after a failure needs as it goes.
void Run(const RunInputs& inputs, LookupList& list, RunListener& listener, RunResult& result,
         RunFacts& facts) {
  listener.PhaseBegins(RunPhase::Started);
  std::string lenderPath = inputs.lenderPath;
  // Kept open to the run's end, so that another run extracting into the same folder cannot replace
  // the table while this run reads it.
  const std::optional<InputFile> extractedTable =
      archive::ArchiveStep(lenderPath, {[&] { listener.StatusChanged(RunStatus::Unzipping); },
                                        [&] { listener.WaitingForFolder(); },
                                        [&](const std::vector<std::string>& names) {
                                          facts.archivePath = inputs.lenderPath;
                                          facts.extractedNames = names;
                                        }});
  result.missing = {lenderPath.empty(), inputs.lookupPath.empty() && list.IsEmpty()};
  if (result.missing.lenderFile || result.missing.lookupList) {
    result.outcome = RunResult::Outcome::InputsMissing;
    listener.InputsMissing(result.missing);
    return;
  }

  if (!inputs.lookupPath.empty()) {
    listener.PhaseBegins(RunPhase::ListLoading);
    listener.StatusChanged(RunStatus::LoadingList);
    std::u16string text = LoadLookupListText(FromUtf8(inputs.lookupPath));
    facts.lookupPath = inputs.lookupPath;
    facts.TakeLookupText(text);
    list.SetText(std::move(text));
  }
  listener.PhaseBegins(RunPhase::TableLoading);
  // The table takes only the lender file's first row now, for its headers; the other rows are
  // read once, after the list's lines, for the rows whose key is a parcel number of the list. None
  // for a file of 0 bytes, whose table has no "owner" column, so that the removal below fails.
  facts.lenderPath = lenderPath;
  std::unique_ptr<LenderFile> lenderFile = LenderTable::ReadFirstRow(FromUtf8(lenderPath));
  LenderTable lenderGrid;
  if (lenderFile) lenderGrid.Take(*lenderFile);
  facts.header = LenderHeader::Of(lenderGrid);
  listener.PhaseBegins(RunPhase::Trimming);
  listener.StatusChanged(RunStatus::Trimming);
  const std::int32_t owner = lenderGrid.ColumnByHeader(u"owner");
  // A whole load would have met the faults of the file's text before its header was used.
  if (owner < 0 && lenderFile) {
    facts.lenderStart = lenderFile->TextStart(RunFacts::kLookedAtBytes);
    lenderFile->CheckText();
  }
  lenderGrid.RemoveCols(owner, kRemovedColumns);
  const std::int32_t totalDueColumn = lenderGrid.ColumnByHeader(u"totaldue");

  listener.PhaseBegins(RunPhase::Indexing);
  const std::int32_t lineCount = list.LineCount();
  ParcelSearch search(lineCount);
  listener.PhaseBegins(RunPhase::LookingUp);
  TakeLines(list, listener, search, lineCount);
  // The key is the field that the removal leaves in the first column: the first one after those
  // removed when "owner" heads the first column. The first row does not tell how wide the table
  // is, but a table too narrow for that field holds it in no row, and then no row matches, as the
  // empty column that the removal leaves matches none.
  const std::int64_t keyField = owner == 0 ? kRemovedColumns : 0;
  if (lenderFile) search.Scan(*lenderFile, keyField, lenderGrid.FileFieldAt(totalDueColumn));
  // Without a "totaldue" column the first match fails, as reading its cell would.
  if (totalDueColumn < 0 && search.FoundAny()) throw EListError(totalDueColumn);
  ReportList foundMemo;
  ReportList notFoundMemo;
  const ParcelSearch::Totals totals = search.Report(foundMemo, notFoundMemo, result.partlyRead);
  result.checks = RunChecks(search.Facts(), result.partlyRead);

  listener.PhaseBegins(RunPhase::Writing);
  listener.StatusChanged(RunStatus::WritingFiles);
  bool waited = false;
  facts.reportsFolder = FullFolderPath(ToUtf8(kFoundReport));
  SaveReportPair(foundMemo, kFoundReport, notFoundMemo, kNotFoundReport, [&] {
    waited = true;
    listener.WaitingForFolder();
  });
  result.foundReport = FullPath(ToUtf8(kFoundReport));
  result.notFoundReport = FullPath(ToUtf8(kNotFoundReport));
  if (waited) listener.StatusChanged(RunStatus::WritingFiles);

  result.outcome = RunResult::Outcome::Finished;
  result.foundLines = totals.foundLines;
  result.notFoundLines = totals.notFoundLines;
  result.foundNumbers = totals.foundNumbers;
  result.total = totals.total;
  listener.PhaseBegins(RunPhase::Finished);
  listener.TotalReady(totals.total);
  if (!result.checks.empty()) listener.ChecksFound(result.checks);
  listener.StatusChanged(RunStatus::FreeingMemory);
  foundMemo.Clear();
  notFoundMemo.Clear();
  lenderGrid.Clear();
  lenderFile.reset();
  listener.StatusChanged(RunStatus::Done);
}

}  // namespace

RunResult RunLookup(const RunInputs& inputs, LookupList& list, RunListener& listener) {
  RunResult result;
  RunFacts facts;
  try {
    Run(inputs, list, listener, result, facts);
  } catch (...) {
    result = RunResult();
    result.failure = std::current_exception();
    result.failureMessage = FailureMessage(result.failure);
    result.failureHint = FailureHint(result.failure, facts);
  }
  return result;
}

}  // namespace ostrivel::lookup
