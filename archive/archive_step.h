// The archive step at the head of a lookup run: a ZIP lender file extracted into its own folder,
// and the lender path turned to the extracted table's.

#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "lookup/platform/input_file.h"

namespace ostrivel::archive {

// What the archive step tells while it works.
struct UnzipEvents {
  std::function<void()> unzipping;         // the extraction begins, or goes on after a wait
  std::function<void()> waitingForFolder;  // over and over while the folder is locked
  // Once every entry is extracted: the names they were extracted under, in archive order, which
  // tell what the archive holds when it holds no table of the name the path is rewritten to.
  std::function<void(const std::vector<std::string>& names)> extracted = nullptr;
};

// The archive step at the head of a lookup run.
//
// When the extension of the 8-bit lender path (at most three characters after its last ".", or
// its first three characters when it has none) reads "ZIP" in any letter case, the step tells
// that it is unzipping, extracts every entry of the archive that the lender path names into that
// archive's own folder, and rewrites the three characters to "CSV" (base.zip2 becomes base.CSV2).
// Both "/" and "\" end the folder part of the path. When the rewritten file name matches the name
// of an entry just extracted only apart from letter case, the path takes the entry's name (the
// last such entry's), so that base.zip holding base.csv leads to base.csv. Any other lender path
// is left alone.
//
// The entries are extracted under the archive folder's lock (lookup::FolderLock), so that runs
// extracting into one folder take turns; the step tells that it waits for it. Still under the
// lock, the step opens the table the rewritten path names, when it is an entry just extracted,
// and returns it held open (others may
// read and write it, as the run's own reading allows): on Windows another run's extraction then
// refuses to replace the table this run reads, and no run opens a table while another run's
// extraction replaces it. Any other table, and one that cannot be opened then, is left to the run,
// which tells what is wrong with it in its turn.
//
// Throws lookup::Exception when the archive cannot be extracted, with the message of
// ExtractArchive, or when the folder stays locked; entries extracted before stay on disk. The
// current directory is left as found.
std::optional<lookup::InputFile> ArchiveStep(std::string& lenderPath, const UnzipEvents& events);

}  // namespace ostrivel::archive
