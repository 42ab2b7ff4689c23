// Extracting every entry of a ZIP lender file into its folder, with the message the user sees
// when that fails.

#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace ostrivel::archive {

// Extracts every entry of the ZIP archive archiveName, a file in destinationFolder, into that
// folder, each under its own name as the file system spells it (FileSystemName), and returns the
// empty text; or returns one message (UTF-8) and extracts nothing more:
// - "Unable to extract files to %s the path is invalid." when destinationFolder is missing, is no
//   folder, or may not be gone through (FolderCanBeEntered);
// - "Unable to open %s as a ZIP archive." when the archive is missing, is no file, cannot be read,
//   or holds no readable central directory (the reader takes an archive of no entries for one);
// - "Unable to extract entry number %d from %s: the entry is damaged or not supported." (numbered
//   from 1) when an entry's headers do not check out, or it is encrypted or compressed by a method
//   the reader lacks;
// - "Unable to extract: %s from %s %x" (entry name, archive name, code in hexadecimal) when an
//   entry's file cannot be created (200) or its data cannot be read, inflated or written (400).
// Entries extracted before a failure stay on disk. extractedNames receives the names the entries
// were extracted under, in archive order.
//
// Both names are UTF-8, every character as the user gave it. destinationFolder is relative to the
// current directory, or absolute; "." (or none) stands for the current directory. The current
// directory is never changed: a library that moved it would move it under the process's other
// threads and its window's file dialogs as well.
std::string ExtractArchive(std::string_view archiveName, std::string_view destinationFolder,
                           std::vector<std::string>& extractedNames);

}  // namespace ostrivel::archive
