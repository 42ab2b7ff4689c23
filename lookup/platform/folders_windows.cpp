// Folders on Windows, where a folder resolves to the final path of its handle.

#include <windows.h>

#include <string_view>

#include "lookup/platform/file_calls.h"
#include "lookup/platform/folders.h"
#include "lookup/text/wide_path.h"

namespace ostrivel::lookup {
namespace {

// The folder's final path as the system resolves it, without the "\\?\" that the call puts before
// it, and with a backslash at its end.
std::optional<std::string> FinalPath(const std::wstring& folder) {
  // Backup semantics let a folder be opened; no access is needed to ask for its path.
  const HANDLE handle =
      FileCallFails(FileCall::Folder)
          ? INVALID_HANDLE_VALUE
          : CreateFileW(folder.c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                        nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
  if (handle == INVALID_HANDLE_VALUE) return std::nullopt;
  std::wstring path(MAX_PATH, L'\0');
  DWORD length = GetFinalPathNameByHandleW(handle, path.data(), static_cast<DWORD>(path.size()),
                                           FILE_NAME_NORMALIZED | VOLUME_NAME_DOS);
  if (length >= path.size()) {
    path.resize(length);
    length = GetFinalPathNameByHandleW(handle, path.data(), static_cast<DWORD>(path.size()),
                                       FILE_NAME_NORMALIZED | VOLUME_NAME_DOS);
  }
  CloseHandle(handle);
  FileCallFails(FileCall::Close);
  if (length == 0 || length >= path.size()) return std::nullopt;
  path.resize(length);
  constexpr std::wstring_view kLongPrefix = L"\\\\?\\";
  if (path.starts_with(kLongPrefix)) path.erase(0, kLongPrefix.size());
  if (!path.ends_with(L'\\')) path += L'\\';
  return FromWide(path);
}

}  // namespace

// Opened as making the folder current opens it: to go through it, with others kept only from
// deleting it.
bool FolderCanBeEntered(const std::string& folder) {
  const HANDLE handle = FileCallFails(FileCall::Folder)
                            ? INVALID_HANDLE_VALUE
                            : CreateFileW(ToWide(folder).c_str(), FILE_TRAVERSE | SYNCHRONIZE,
                                          FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                          OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
  if (handle == INVALID_HANDLE_VALUE) return false;
  BY_HANDLE_FILE_INFORMATION information;
  const bool isFolder = GetFileInformationByHandle(handle, &information) &&
                        (information.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
  CloseHandle(handle);
  FileCallFails(FileCall::Close);
  return isFolder;
}

void MakeFolder(const std::string& folder) {
  if (!FileCallFails(FileCall::Folder)) CreateDirectoryW(ToWide(folder).c_str(), nullptr);
}

std::optional<std::string> ResolvedFolder(const std::string& folder) {
  return FinalPath(ToWide(folder));
}

}  // namespace ostrivel::lookup
