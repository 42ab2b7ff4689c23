#pragma once

#include <sys/types.h>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>

namespace ostrivel::archive {

// Which file on disk a name leads to. Two names of one file (hard links, a symbolic link and its
// target, two spellings of a path) give equal identities.
struct FileIdentity {
  dev_t device = 0;
  ino_t inode = 0;

  bool operator==(const FileIdentity&) const = default;
};

// An archive file open for reading. Others may read and write it meanwhile: there are no share
// modes here, so the layer guards its own writes against this file instead (see OutputFile).
class ArchiveFile {
 public:
  // Opens an existing regular file by its name in the file system's encoding; null when it cannot
  // be opened or is no regular file.
  static std::unique_ptr<ArchiveFile> Open(std::string_view fileName);

  ArchiveFile(const ArchiveFile&) = delete;
  ArchiveFile& operator=(const ArchiveFile&) = delete;
  ~ArchiveFile();

  const FileIdentity& Identity() const { return identity_; }

  // Reads up to size bytes at the current position; fewer only at the end of the file or on a
  // failure.
  std::size_t Read(void* buffer, std::size_t size);

  // Moves the position as lseek does (whence SEEK_SET, SEEK_CUR or SEEK_END); false on failure.
  bool Seek(std::int64_t offset, int whence);

  // The current position, or -1 on failure.
  std::int64_t Position() const;

 private:
  ArchiveFile(int descriptor, FileIdentity identity);

  int descriptor_;
  FileIdentity identity_;
};

}  // namespace ostrivel::archive
