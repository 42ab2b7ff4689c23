#pragma once

#include <cstddef>
#include <string>

namespace ostrivel::lookup {

// A new file written beside the file it is to replace, under a name of its own in the same folder,
// so that the file of the real name is never seen half-written: Commit renames the new file over it
// in one step, and a replacement dropped before that is removed, leaving the real file as it was.
class ReplacementFile {
 public:
  // Creates the new, empty file in target's folder (target in the file system's encoding, relative
  // to the current directory or absolute). When that fails Valid() is false and errno tells why.
  explicit ReplacementFile(const std::string& target);
  ReplacementFile(ReplacementFile&& other) noexcept;
  ReplacementFile& operator=(ReplacementFile&&) = delete;
  ~ReplacementFile();

  bool Valid() const { return descriptor_ >= 0; }
  int Descriptor() const { return descriptor_; }

  // Writes all of the bytes; false on failure.
  bool Write(const char* data, std::size_t size);

  // Flushes the file's data to the disk and closes it; false when the system reports a failure,
  // such as data that could not be stored after all. With sync false the data is only handed to
  // the system.
  bool Close(bool sync);

  // Renames the closed file over the target, or removes it when that fails: false, errno set.
  // Called once, after Close.
  bool Commit();

 private:
  std::string target_;
  std::string path_;
  int descriptor_ = -1;  // -1 once closed
};

}  // namespace ostrivel::lookup
