// File names made full on Windows, as the system's file calls resolve them.

#include <windows.h>

#include "lookup/platform/full_path.h"
#include "lookup/text/wide_path.h"

namespace ostrivel::lookup {

// The system resolves the name as its file calls do: against the current directory (or the
// drive's), with "." and ".." taken out and every slash made a backslash.
std::string FullPath(std::string_view fileName) {
  const std::wstring name = ToWide(fileName);
  std::wstring full(MAX_PATH, L'\0');
  DWORD length =
      GetFullPathNameW(name.c_str(), static_cast<DWORD>(full.size()), full.data(), nullptr);
  if (length >= full.size()) {
    full.resize(length);
    length = GetFullPathNameW(name.c_str(), static_cast<DWORD>(full.size()), full.data(), nullptr);
  }
  if (length == 0 || length >= full.size()) return std::string(fileName);
  full.resize(length);
  return FromWide(full);
}

std::size_t FileNameStart(std::string_view path) {
  const std::size_t separator = path.find_last_of("/\\");
  return separator == std::string_view::npos ? 0 : separator + 1;
}

}  // namespace ostrivel::lookup
