// The system's own open dialog, message box and list of recent documents.

#include "app-windows/dialogs.h"

#include <commdlg.h>
#include <shlobj.h>

namespace ostrivel::windows {

namespace {

// The longest path the system's file functions take with the long-path prefix.
constexpr DWORD kLongestPath = 32768;

// The filter as the dialog takes it: name and pattern of each type, each ended by a NUL, and one
// NUL more at the end.
std::wstring FilterText(const std::vector<FileType>& types) {
  std::wstring filter;
  for (const FileType& type : types) {
    filter.append(type.name).push_back(L'\0');
    filter.append(type.pattern).push_back(L'\0');
  }
  filter.push_back(L'\0');
  return filter;
}

}  // namespace

std::optional<FileChoice> SystemDialogs::AskOpenFile(HWND owner, const std::vector<FileType>& types,
                                                     int type, const std::wstring& fileName) {
  const std::wstring filter = FilterText(types);
  std::wstring file(kLongestPath, L'\0');
  fileName.copy(file.data(), std::min<std::size_t>(fileName.size(), kLongestPath - 1));
  OPENFILENAMEW dialog{};
  dialog.lStructSize = sizeof dialog;
  dialog.hwndOwner = owner;
  dialog.lpstrFilter = filter.c_str();
  dialog.nFilterIndex = static_cast<DWORD>(type + 1);
  dialog.lpstrFile = file.data();
  dialog.nMaxFile = kLongestPath;
  // A typed name is taken as it is, whether or not it exists. The window moves the current
  // directory itself, and adds to the recent documents only what it means to.
  dialog.Flags = OFN_EXPLORER | OFN_HIDEREADONLY | OFN_NOCHANGEDIR | OFN_DONTADDTORECENT;
  if (!GetOpenFileNameW(&dialog)) return std::nullopt;
  file.resize(wcslen(file.c_str()));
  return FileChoice{file, static_cast<int>(dialog.nFilterIndex) - 1};
}

void SystemDialogs::ShowMessage(HWND owner, const std::wstring& text, const std::wstring& caption,
                                BoxIcon icon) {
  UINT flags = MB_OK;
  if (icon == BoxIcon::Warning) flags |= MB_ICONWARNING;
  if (icon == BoxIcon::Error) flags |= MB_ICONERROR;
  MessageBoxW(owner, text.c_str(), caption.c_str(), flags);
}

void SystemDialogs::AddToRecentDocuments(const std::wstring& fileName) {
  SHAddToRecentDocs(SHARD_PATHW, fileName.c_str());
}

}  // namespace ostrivel::windows
