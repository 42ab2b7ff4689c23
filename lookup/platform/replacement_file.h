// A new file written beside the one it replaces, which takes its name only once it is whole.

#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace ostrivel::lookup {

// A new file written beside the file it is to replace, under a name of its own in the same folder,
// so that the file of the real name is never seen half-written: Commit renames the new file over it
// in one step, and a replacement dropped before that is removed, leaving the real file as it was.
class ReplacementFile {
 public:
  // Creates the new, empty file in target's folder (target UTF-8, relative to the current directory
  // or absolute). When that fails Valid() is false and LastSystemError tells why.
  explicit ReplacementFile(const std::string& target);
  ReplacementFile(ReplacementFile&& other) noexcept;
  ReplacementFile& operator=(ReplacementFile&&) = delete;
  ~ReplacementFile();

  bool Valid() const { return handle_ != -1; }

  // Writes all of the bytes; false on failure.
  bool Write(const char* data, std::size_t size);

  // Sets the file's times, in seconds since 1970 UTC; the creation time only where the file system
  // keeps one. A failure leaves the times as they were.
  void SetTimes(std::int64_t creation, std::int64_t access, std::int64_t modification);

  // Flushes the file's data to the disk and closes it; false when the system reports a failure,
  // such as data that could not be stored after all. With sync false the data is only handed to
  // the system.
  bool Close(bool sync);

  // Renames the closed file over the target, or removes it when that fails: false, with the error
  // for LastSystemError.
  // Called once, after Close.
  bool Commit();

 private:
  std::string target_;
  std::string path_;
  std::intptr_t handle_ = -1;  // the system's handle of the new file; -1 once closed
};

// Why the file `target` may not be replaced: 0 when the name is free or names a file this process
// may replace, otherwise the system's error that tells why not (a folder, a device, a file that may
// not be written, or, where the system has share modes, a file that another program holds open).
int ReplaceRefusal(const std::string& target);

}  // namespace ostrivel::lookup
