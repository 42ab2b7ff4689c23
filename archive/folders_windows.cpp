// Folders on Windows, where the current directory is kept by its path and a folder resolves to the
// final path of its handle.

#include <windows.h>

#include <string_view>

#include "archive/folders.h"
#include "lookup/platform/file_calls.h"
#include "lookup/text/wide_path.h"

namespace ostrivel::archive {
namespace {

using lookup::FileCall;
using lookup::FileCallFails;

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
  return lookup::FromWide(path);
}

}  // namespace

// The system has no way to make a folder current by handle, so the folder is kept by its path.
struct CurrentDirectory::Kept {
  std::wstring path;
};

CurrentDirectory::CurrentDirectory() : kept_(new Kept) {
  if (FileCallFails(FileCall::Folder)) return;
  const DWORD length = GetCurrentDirectoryW(0, nullptr);
  if (length == 0) return;
  kept_->path.resize(length);
  const DWORD written = GetCurrentDirectoryW(length, kept_->path.data());
  kept_->path.resize(written < length ? written : 0);
}

CurrentDirectory::~CurrentDirectory() = default;

bool CurrentDirectory::Valid() const { return !kept_->path.empty(); }

bool CurrentDirectory::MakeCurrent() const {
  return !FileCallFails(FileCall::Folder) && SetCurrentDirectoryW(kept_->path.c_str()) != 0;
}

bool ChangeDirectory(const std::string& folder) {
  return !FileCallFails(FileCall::Folder) &&
         SetCurrentDirectoryW(lookup::ToWide(folder).c_str()) != 0;
}

std::optional<std::string> ResolvedCurrentDirectory() { return FinalPath(L"."); }

void MakeFolder(const std::string& folder) {
  if (!FileCallFails(FileCall::Folder)) CreateDirectoryW(lookup::ToWide(folder).c_str(), nullptr);
}

std::optional<std::string> ResolvedFolder(const std::string& folder) {
  return FinalPath(lookup::ToWide(folder));
}

}  // namespace ostrivel::archive
