#pragma once

#include <cstddef>
#include <optional>
#include <string>

#include "archive/archive_file.h"
#include "archive/entry_times.h"

namespace ostrivel::archive {

// A file being written from an archive entry. It gets the platform's default permissions: the
// hidden, system and archive marks of an entry have no counterpart here, and the read-only one is
// never given.
class OutputFile {
 public:
  // Creates the file at path (in the file system's encoding) for writing, emptying a file that is
  // there. Null when that fails, when path names a symbolic link (which is never followed), or when
  // path names the file `archive` under any name (which is then not opened at all, so the archive
  // being read is never emptied).
  static std::optional<OutputFile> Create(const std::string& path, const FileIdentity& archive);

  OutputFile(OutputFile&& other) noexcept;
  OutputFile& operator=(OutputFile&&) = delete;
  ~OutputFile();

  // Writes all of the bytes; false on failure.
  bool Write(const char* data, std::size_t size);

  // Sets the access and modification times of a disk file; other outputs (a device, a pipe) keep
  // theirs. The file system keeps no creation time. A failure leaves the times as they were.
  void SetTimes(FileTime access, FileTime modification);

  // Closes the file; false when the system reports a failure, such as data that could not be
  // stored after all.
  bool Close();

 private:
  explicit OutputFile(int descriptor);

  int descriptor_;
};

}  // namespace ostrivel::archive
