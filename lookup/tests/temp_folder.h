// A temporary folder a test works in, removed with everything in it.

#pragma once

#include <filesystem>
#include <fstream>
#include <random>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>

#include "lookup/text/utf_text.h"

namespace ostrivel::lookup::testing {

// The name taken as UTF-8 on every system, not in a code page. Where the system's paths are
// UTF-16, the program's own conversion carries a lone surrogate (in its three-byte form) over.
inline std::filesystem::path PathFromUtf8(const std::string& name) {
  if constexpr (std::is_same_v<std::filesystem::path::value_type, wchar_t>) {
    const std::u16string wide = FromUtf8(name);
    return std::filesystem::path(std::wstring(wide.begin(), wide.end()));
  } else {
    return std::filesystem::path(std::u8string(name.begin(), name.end()));
  }
}

// A path, relative or absolute, as UTF-8 text with "/" between its parts.
inline std::string GenericText(const std::filesystem::path& path) {
  const std::u8string text = path.generic_u8string();
  return std::string(text.begin(), text.end());
}

// A fresh folder for one test, made the current directory while the test runs, and removed with
// everything in it afterwards.
class TempFolder {
 public:
  TempFolder() {
    namespace fs = std::filesystem;
    const fs::path base = fs::temp_directory_path();
    std::random_device random;
    fs::path made;
    for (int attempt = 0; attempt < 100 && made.empty(); ++attempt) {
      const fs::path candidate = base / ("ostrivel-" + std::to_string(random()));
      if (fs::create_directory(candidate)) made = candidate;
    }
    if (made.empty()) throw std::runtime_error("no temporary folder");
    fs::permissions(made, fs::perms::owner_all);
    // Without links, as the program's own resolved paths and the current directory read it.
    path_ = fs::canonical(made);
    previous_ = std::filesystem::current_path();
    std::filesystem::current_path(path_);
  }
  ~TempFolder() {
    std::error_code ignored;
    std::filesystem::current_path(previous_, ignored);
    std::filesystem::remove_all(path_, ignored);
  }
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;

  const std::filesystem::path& Path() const { return path_; }

  // The folder's own path as UTF-8 text.
  std::string PathText() const {
    const std::u8string path = path_.u8string();
    return std::string(path.begin(), path.end());
  }

  // The path of the named file or folder (UTF-8), relative to the folder.
  std::filesystem::path PathOf(const std::string& name) const { return path_ / PathFromUtf8(name); }

  // Writes the bytes as the named file (UTF-8), relative to the folder.
  std::filesystem::path Write(const std::string& name, std::string_view bytes) const {
    std::filesystem::path file = PathOf(name);
    std::ofstream(file, std::ios::binary) << bytes;
    return file;
  }

  // The full path (UTF-8) of the named file (UTF-8), as the messages give it.
  std::string FullPath(const std::string& name) const {
    const std::u8string path = PathOf(name).lexically_normal().u8string();
    return std::string(path.begin(), path.end());
  }

  // The whole content of the named file (UTF-8).
  std::string Read(const std::string& name) const { return Read(PathOf(name)); }
  std::string Read(const char* name) const { return Read(std::string(name)); }

  // The whole content of the file at the path, relative to the folder or absolute.
  std::string Read(const std::filesystem::path& file) const {
    std::ifstream in(path_ / file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }

 private:
  std::filesystem::path path_;
  std::filesystem::path previous_;
};

}  // namespace ostrivel::lookup::testing
