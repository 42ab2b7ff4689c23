// The file an archive entry is written to, which takes the entry's name only once it is whole.

#pragma once

#include <cstddef>
#include <optional>
#include <string>

#include "archive/entry_times.h"
#include "lookup/platform/archive_file.h"
#include "lookup/platform/replacement_file.h"

namespace ostrivel::archive {

// A file being written from an archive entry. It is written under a name of its own beside path
// and takes path's place only when Finish is called: an entry that fails part-way leaves a file of
// its name as it was, and no half-written table. It gets the system's default attributes: the
// read-only mark of an entry is never given, so that a later run may replace the file.
class OutputFile {
 public:
  // Starts the file for path (UTF-8). Null when the new file cannot be made, or when what path
  // names may not be replaced: a symbolic link (never followed), anything but a regular file (a
  // folder, a pipe, a device), a file that may not be written or that another program holds open,
  // or the file `archive` under any name (so the archive being read is never replaced).
  static std::optional<OutputFile> Create(const std::string& path,
                                          const lookup::FileIdentity& archive);

  // Writes all of the bytes; false on failure.
  bool Write(const char* data, std::size_t size);

  // Sets the file's times; the creation time only where the file system keeps one. A failure
  // leaves the times as they were.
  void SetTimes(FileTime creation, FileTime access, FileTime modification);

  // Closes the file and puts it in path's place; false when the system reports a failure, such as
  // data that could not be stored after all, and a file of path's name is then as it was.
  bool Finish();

 private:
  explicit OutputFile(lookup::ReplacementFile file) : file_(std::move(file)) {}

  lookup::ReplacementFile file_;
};

}  // namespace ostrivel::archive
