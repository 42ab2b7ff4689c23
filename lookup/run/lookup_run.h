// The Process command: the lookup run from the check of its inputs to the total.

#pragma once

#include <functional>
#include <optional>
#include <string>

#include "lookup/lender_file/lender_table.h"
#include "lookup/platform/input_file.h"
#include "lookup/reports/report_list.h"
#include "lookup/run/window.h"

namespace ostrivel::lookup {

// The archive step at the head of a run: given the run's lender path (UTF-8, every character as the
// user gave it), which it may rewrite in place, and the window for its status text. A step that
// extracts the lender table returns it held open, and the run keeps it open to its end: another
// run extracting into the same folder then cannot replace it while this run reads it. A step that
// throws stops the run.
using ArchiveStep =
    std::function<std::optional<InputFile>(std::string& lenderPath, Window& window)>;

// The Process command: validates the inputs, loads the lookup list and the lender table, looks
// every parcel number up in the table's first column, writes "LockBoxFile.txt" and
// "LockBoxNotFound.txt" into the current directory and shows the total.
//
// The table takes only the lender file's first row at first, for its headers; once the list's
// lines have all been taken, one scan of the file finds the rows whose key (the field in the
// table's first column after the removal) is one of the list's parcel numbers. A failure in the
// rows after the first (bytes that do not decode as the file's mark says, a file changed while it
// is read) is therefore found after the list's lines; a header without "owner" is failed only
// after the rest of the text has been checked, so that the text's own faults come first, as they
// would with the whole file loaded at once.
//
// A failure of any operation propagates to the caller unchanged, after the found and not-found
// lists and the lender table have been emptied and Process enabled again, so the window stays
// usable and a later run never writes a failed run's lines.
//
// The lender table and the two lists belong to the window and live as long as it does; a run
// needs them empty, as every run leaves them. An empty archive step is skipped.
void ProcessClick(Window& window, LenderTable& LenderGrid, ReportList& FoundMemo,
                  ReportList& NotFoundMemo, const ArchiveStep& archiveStep);

}  // namespace ostrivel::lookup
