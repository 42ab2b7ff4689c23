// Starting an entry's file on Windows, turning away links and files the system will not let be
// replaced, the archive itself among them.

#include <windows.h>

#include "lookup/platform/entry_file.h"
#include "lookup/text/wide_path.h"

namespace ostrivel::lookup {

// The archive is held open with others allowed only to read it, so it is among the files that
// ReplaceRefusal turns away, under any name.
std::optional<ReplacementFile> StartEntryFile(const std::string& path, const FileIdentity&) {
  const DWORD attributes = GetFileAttributesW(ToWide(path).c_str());
  if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0) {
    return std::nullopt;
  }
  if (ReplaceRefusal(path) != 0) return std::nullopt;
  ReplacementFile file(path);
  if (!file.Valid()) return std::nullopt;
  return file;
}

}  // namespace ostrivel::lookup
