// Reading the whole of a file that can be read only once, such as a pipe.

#include "lookup/platform/file_bytes.h"

namespace ostrivel::lookup {

FileBytes FileBytes::Read(InputFile& file) {
  // The size is a first guess: the file may grow or shrink while it is read, and some files
  // (pipes, /proc) report no size at all.
  FileBytes bytes;
  const std::int64_t size = file.CurrentStamp().size;
  std::size_t capacity = size > 0 ? static_cast<std::size_t>(size) + 1 : 65536;
  bytes.data_.resize(capacity);
  for (;;) {
    if (bytes.size_ == capacity) {
      capacity *= 2;
      bytes.data_.resize(capacity);
    }
    const std::size_t got = file.Read(bytes.data_.data() + bytes.size_, capacity - bytes.size_);
    if (got == 0) break;
    bytes.size_ += got;
  }
  return bytes;
}

}  // namespace ostrivel::lookup
