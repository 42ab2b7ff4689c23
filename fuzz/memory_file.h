// A file in memory that the fuzz targets hand to code which opens its input by name.

#pragma once

#include <string>
#include <string_view>

namespace ostrivel::fuzz {

// A file that lives in memory only, for code that opens its input by name: each input is written
// over the last one, and nothing is left on disk.
class MemoryFile {
 public:
  MemoryFile();
  ~MemoryFile();
  MemoryFile(const MemoryFile&) = delete;
  MemoryFile& operator=(const MemoryFile&) = delete;

  // Replaces the file's content.
  void Write(std::string_view bytes);

  // A name that opens the file.
  const std::string& Name() const { return name_; }

 private:
  int descriptor_;
  std::string name_;
};

}  // namespace ostrivel::fuzz
