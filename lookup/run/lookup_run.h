// The lookup run, from the check of its inputs to the total: the run's own interface, which every
// front end starts it through.

#pragma once

#include <cstdint>
#include <exception>
#include <string>
#include <vector>

#include "lookup/checks/list_checks.h"
#include "lookup/lookup_list/lookup_list.h"
#include "lookup/reports/partly_read_amounts.h"
#include "lookup/run/run_listener.h"

namespace ostrivel::lookup {

// What a run is started with. Paths are UTF-8 and keep every character as the user gave them:
// they go to the file system as they are.
struct RunInputs {
  std::string lenderPath;  // the lender file, or a ZIP archive that holds it
  std::string lookupPath;  // the lookup file; empty: the list as it stands
};

// How a run ended, and what it left.
struct RunResult {
  enum class Outcome {
    Finished,       // the reports are written and the total was told
    InputsMissing,  // nothing was read; the listener heard which inputs are missing
    Failed,         // an operation failed: see failure
  };
  Outcome outcome = Outcome::Failed;
  MissingInputs missing;
  // Of a finished run: the lines of each report, the list's numbers that matched a row (each line
  // that holds one counts), the total, the rows whose amounts were read only in part, and the two
  // reports' full names (UTF-8) as they were when written.
  std::uint64_t foundLines = 0;
  std::uint64_t notFoundLines = 0;
  std::uint64_t foundNumbers = 0;
  double total = 0;
  PartlyReadAmounts partlyRead;
  std::string foundReport;
  std::string notFoundReport;
  // Of a finished run: the checks that fired, in the order of CheckKind; none for most runs.
  std::vector<ListCheck> checks;
  // Of a failed run: the failure as it was thrown, and the message a front end shows for it
  // (UTF-8; see FailureMessage).
  std::exception_ptr failure;
  std::string failureMessage;
  // One or two plain sentences (UTF-8) on what the clerk can do about the failure, shown after its
  // message; empty when there is nothing more to say than the message.
  std::string failureHint;
};

// Runs the lookup: extracts a ZIP lender file, validates the inputs, loads the lookup file into
// the list (when a lookup path is given), reads the lender table, looks every line's parcel number
// up in the table's first column, writes "LockBoxFile.txt" and "LockBoxNotFound.txt" into the
// current directory, and tells the total.
//
// The table takes only the lender file's first row at first, for its headers; once the list's
// lines have all been taken, one scan of the file finds the rows whose key (the field in the
// table's first column after the removal) is one of the list's parcel numbers. A failure in the
// rows after the first (bytes that do not decode as the file's mark says, a file changed while it
// is read) is therefore found after the list's lines; a header without "owner" is failed only
// after the rest of the text has been checked, so that the text's own faults come first, as they
// would with the whole file loaded at once.
//
// The run owns its table, its found and not-found lists and its files, and lets them go however it
// ends: a later run starts from nothing. A failure of any operation ends the run with the result.
// The list's lines are read when their turn comes, so edits made while the listener handles
// pending events reach the run; the line count is read once, before the first line.
RunResult RunLookup(const RunInputs& inputs, LookupList& list, RunListener& listener);

}  // namespace ostrivel::lookup
