// File names made full on POSIX systems.

#include <filesystem>

#include "lookup/platform/full_path.h"

namespace ostrivel::lookup {

// Works on the path's text, so neither function needs the file to exist: in /work, "a/../b.txt"
// becomes "/work/b.txt".
std::string FullPath(std::string_view fileName) {
  std::error_code error;
  std::filesystem::path path = std::filesystem::absolute(std::filesystem::path(fileName), error);
  // When no absolute path can be made, the name is returned as given.
  if (error) return std::string(fileName);
  return path.lexically_normal().string();
}

std::size_t FileNameStart(std::string_view path) {
  const std::size_t slash = path.rfind('/');
  return slash == std::string_view::npos ? 0 : slash + 1;
}

}  // namespace ostrivel::lookup
