// Starting the file an archive entry is written to, where the systems differ in what may not be
// replaced by it.

#pragma once

#include <optional>
#include <string>

#include "lookup/platform/archive_file.h"
#include "lookup/platform/replacement_file.h"

namespace ostrivel::lookup {

// Starts the replacement of path (UTF-8) by an archive entry's data. Null when the new file cannot
// be made, or when what path names may not be replaced: a symbolic link (never followed), anything
// but a regular file (a folder, a pipe, a device), a file that may not be written or that another
// program holds open, or the file `archive` under any name (so the archive being read is never
// replaced).
std::optional<ReplacementFile> StartEntryFile(const std::string& path, const FileIdentity& archive);

}  // namespace ostrivel::lookup
