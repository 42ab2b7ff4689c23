// Reading the whole of a file that can be read only once, such as a pipe.

#pragma once

#include <cstddef>
#include <string_view>

#include "lookup/platform/input_file.h"
#include "lookup/platform/large_vector.h"

namespace ostrivel::lookup {

// A file's whole content, read into memory in one piece.
class FileBytes {
 public:
  // Reads the rest of the file from its current position. Throws EFOpenError, naming the full
  // path, when it cannot be read.
  static FileBytes Read(InputFile& file);

  std::string_view View() const { return {data_.data(), size_}; }

 private:
  LargeVector<char> data_;
  std::size_t size_ = 0;
};

}  // namespace ostrivel::lookup
