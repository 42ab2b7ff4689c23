#pragma once

#include <cstddef>
#include <optional>
#include <string>

#include "archive/archive_file.h"
#include "archive/entry_times.h"
#include "lookup/replacement_file.h"

namespace ostrivel::archive {

// A file being written from an archive entry. It is written under a name of its own beside path
// and takes path's place only when Finish is called: an entry that fails part-way leaves a file of
// its name as it was, and no half-written table. It gets the platform's default permissions: the
// hidden, system and archive marks of an entry have no counterpart here, and the read-only one is
// never given.
class OutputFile {
 public:
  // Starts the file for path (in the file system's encoding). Null when the new file cannot be
  // made, or when what path names may not be replaced: a symbolic link (never followed), anything
  // but a regular file (a folder, a pipe, a device), a file that may not be written, or the file
  // `archive` under any name (so the archive being read is never replaced).
  static std::optional<OutputFile> Create(const std::string& path, const FileIdentity& archive);

  // Writes all of the bytes; false on failure.
  bool Write(const char* data, std::size_t size);

  // Sets the access and modification times. The file system keeps no creation time. A failure
  // leaves the times as they were.
  void SetTimes(FileTime access, FileTime modification);

  // Closes the file and puts it in path's place; false when the system reports a failure, such as
  // data that could not be stored after all, and a file of path's name is then as it was.
  bool Finish();

 private:
  explicit OutputFile(lookup::ReplacementFile file) : file_(std::move(file)) {}

  lookup::ReplacementFile file_;
};

}  // namespace ostrivel::archive
