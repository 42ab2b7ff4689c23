// The lender file and lookup file given on the Windows program's command line, put into the path
// boxes as if chosen with the browse buttons.

#include "app-windows/given_files.h"

#include <windows.h>
// The shell's declarations need those of windows.h first.
#include <shellapi.h>

#include "app-windows/ostrivel_form.h"
#include "app-windows/path_drop.h"
#include "lookup/run/chosen_file.h"

namespace ostrivel::windows {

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
  std::vector<std::u16string> given;
  for (const std::wstring& file : files) given.emplace_back(file.begin(), file.end());
  const std::vector<std::u16string> fullNames = lookup::GivenFileNames(given);
  auto wide = [](const std::u16string& name) { return std::wstring(name.begin(), name.end()); };
  if (fullNames.size() > 0) ChooseFile(form.LenderDiag, form.DataPathEdit, wide(fullNames[0]));
  if (fullNames.size() > 1) ChooseFile(form.SearchDiag, form.ListPathEdit, wide(fullNames[1]));
}

}  // namespace ostrivel::windows
