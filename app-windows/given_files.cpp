#include "app-windows/given_files.h"

#include <windows.h>
// The shell's declarations need those of windows.h first.
#include <shellapi.h>

#include "app-windows/ostrivel_form.h"
#include "app-windows/path_drop.h"

namespace ostrivel::windows {

namespace {

std::wstring FullPath(const std::wstring& fileName) {
  const DWORD size = GetFullPathNameW(fileName.c_str(), 0, nullptr, nullptr);
  if (size == 0) return fileName;
  std::wstring path(size, L'\0');
  path.resize(GetFullPathNameW(fileName.c_str(), size, path.data(), nullptr));
  return path;
}

}  // namespace

std::vector<std::wstring> CommandLineFiles() {
  int count = 0;
  LPWSTR* arguments = CommandLineToArgvW(GetCommandLineW(), &count);
  std::vector<std::wstring> files;
  if (!arguments) return files;
  for (int i = 1; i < count; ++i) files.emplace_back(arguments[i]);
  LocalFree(arguments);
  return files;
}

void OpenGivenFiles(TOstrivelForm& form, const std::vector<std::wstring>& files) {
  // Both made full before the first choice moves the current directory.
  std::vector<std::wstring> fullNames;
  for (std::size_t i = 0; i < files.size() && i < 2; ++i) fullNames.push_back(FullPath(files[i]));
  if (fullNames.size() > 0) ChooseFile(form.LenderDiag, form.DataPathEdit, fullNames[0]);
  if (fullNames.size() > 1) ChooseFile(form.SearchDiag, form.ListPathEdit, fullNames[1]);
}

}  // namespace ostrivel::windows
