// The ZIP lender file open for reading, and the identity of a file on disk by which an entry is
// kept from being written over the archive itself.

#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>

namespace ostrivel::lookup {

// Which file on disk a name leads to. Two names of one file (hard links, a symbolic link and its
// target, two spellings of a path) give equal identities.
struct FileIdentity {
  std::uint64_t volume = 0;
  std::uint64_t file = 0;

  bool operator==(const FileIdentity&) const = default;
};

// An archive file open for reading. Where the system has share modes, others may only read it
// meanwhile; elsewhere they may write it too, so the ZIP layer guards its own writes against this
// file as well (see StartEntryFile).
class ArchiveFile {
 public:
  // Opens an existing regular file by its name (UTF-8); null when it cannot be opened or is no
  // regular file.
  static std::unique_ptr<ArchiveFile> Open(std::string_view fileName);

  ArchiveFile(const ArchiveFile&) = delete;
  ArchiveFile& operator=(const ArchiveFile&) = delete;
  ~ArchiveFile();

  const FileIdentity& Identity() const { return identity_; }

  // Reads up to size bytes at the current position; fewer only at the end of the file or on a
  // failure.
  std::size_t Read(void* buffer, std::size_t size);

  // Whether the last read gave fewer bytes than asked for.
  bool LastReadShort() const { return lastReadShort_; }

  // Moves the position from the start, the current position or the end (whence SEEK_SET, SEEK_CUR
  // or SEEK_END); false on failure.
  bool Seek(std::int64_t offset, int whence);

  // The current position, or -1 on failure.
  std::int64_t Position() const;

 private:
  ArchiveFile(std::intptr_t handle, FileIdentity identity);

  std::intptr_t handle_;  // the system's handle of the open file
  FileIdentity identity_;
  bool lastReadShort_ = false;
};

}  // namespace ostrivel::lookup
