// A file open for reading: the lender file and the lookup file.

#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace ostrivel::lookup {

// A file open for reading.
class InputFile {
 public:
  // What other programs may do with the file while it is open here. Where the system has no share
  // modes, the two are the same.
  enum class Sharing {
    Read,          // others may read it; it fails to open while another program writes it
    ReadAndWrite,  // others may read and write it meanwhile
  };

  // The file's size and last modification as the system reports them now.
  struct Stamp {
    std::int64_t size = -1;
    std::int64_t modified = -1;
    bool operator==(const Stamp&) const = default;
  };

  // Opens the named file (UTF-8, relative to the current directory at this moment). Throws
  // EFOpenError, naming the full path, when it is missing, is a folder, may not be read, or is held
  // by another program in a way the sharing does not allow.
  InputFile(const std::string& fileName, Sharing sharing);
  InputFile(InputFile&& other) noexcept;
  InputFile& operator=(InputFile&&) = delete;
  InputFile(const InputFile&) = delete;
  ~InputFile();

  // The full path the file was opened by, as the messages name it.
  const std::string& FullPath() const { return fullPath_; }

  // Whether the file can be read at any offset and again: a disk file, not a pipe or a device.
  bool IsDisk() const;

  Stamp CurrentStamp() const;

  // Asks the system to start reading the whole file into its cache now, while other work goes
  // on, as it is about to be read from start to end. Only a hint: nothing fails if it is not taken.
  void ReadAhead() const;

  // Reads up to `length` bytes at the current position, fewer only at the end of the file.
  // Throws EFOpenError when reading fails.
  std::size_t Read(char* out, std::size_t length);

  // Reads up to `length` bytes at `offset` of a disk file, fewer only at its end. Throws
  // EFOpenError when reading fails.
  std::size_t ReadAt(std::uint64_t offset, char* out, std::size_t length) const;

 private:
  std::string fullPath_;
  std::intptr_t handle_ = -1;  // the system's handle of the open file; -1 for none
};

}  // namespace ostrivel::lookup
