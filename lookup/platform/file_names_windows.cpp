// Files by name on Windows, names passed as UTF-16.

#include <windows.h>

#include "lookup/platform/file_calls.h"
#include "lookup/platform/file_names.h"
#include "lookup/text/wide_path.h"

namespace ostrivel::lookup {

// Written through, so that the new name is on the disk when the call returns.
bool RenameFile(const std::string& from, const std::string& to) {
  return !FileCallFails(FileCall::Rename) &&
         MoveFileExW(ToWide(from).c_str(), ToWide(to).c_str(),
                     MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH);
}

bool LinkFile(const std::string& existing, const std::string& name) {
  return !FileCallFails(FileCall::Link) &&
         CreateHardLinkW(ToWide(name).c_str(), ToWide(existing).c_str(), nullptr);
}

bool RemoveFile(const std::string& path) {
  return !FileCallFails(FileCall::Delete) && DeleteFileW(ToWide(path).c_str());
}

// The system matches the pattern against the short names of old file systems as well, so every
// name it gives is checked against the prefix again. No file name holds "*" or "?".
std::vector<std::string> NamesInFolder(const std::string& folder, const std::string& prefix) {
  std::vector<std::string> names;
  WIN32_FIND_DATAW found;
  const HANDLE search = FindFirstFileW(ToWide(folder + prefix + "*").c_str(), &found);
  if (search == INVALID_HANDLE_VALUE) return names;
  do {
    std::string name = FromWide(found.cFileName);
    if (name.starts_with(prefix)) names.push_back(std::move(name));
  } while (FindNextFileW(search, &found));
  FindClose(search);
  return names;
}

bool IsMissingFileError(int error) {
  return error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND;
}

bool IsNameTakenError(int error) {
  return error == ERROR_ALREADY_EXISTS || error == ERROR_FILE_EXISTS;
}

std::size_t FileNameStart(std::u16string_view path) {
  const std::size_t separator = path.find_last_of(u"\\/");
  return separator == std::u16string_view::npos ? 0 : separator + 1;
}

}  // namespace ostrivel::lookup
