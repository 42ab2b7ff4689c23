// The current folder on Windows, where slashes and backslashes both part the folders of a name.

#include <windows.h>

#include "lookup/platform/current_folder.h"
#include "lookup/text/wide_path.h"

namespace ostrivel::lookup {

void EnterFolderOf(std::string_view fileName) {
  const std::size_t separator = fileName.find_last_of("\\/");
  if (separator == std::string_view::npos) return;
  // The folder with its last separator, so that a drive's root stays "C:\".
  SetCurrentDirectoryW(ToWide(fileName.substr(0, separator + 1)).c_str());
}

}  // namespace ostrivel::lookup
