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

bool IsMissingFileError(int error) {
  return error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND;
}

bool IsNameTakenError(int error) {
  return error == ERROR_ALREADY_EXISTS || error == ERROR_FILE_EXISTS;
}

}  // namespace ostrivel::lookup
