// The current folder on POSIX systems, where only the slash parts the folders of a name.

#include <unistd.h>

#include <string>

#include "lookup/platform/current_folder.h"

namespace ostrivel::lookup {

void EnterFolderOf(std::string_view fileName) {
  const std::size_t slash = fileName.rfind('/');
  if (slash == std::string_view::npos) return;
  // A file at the root keeps its folder's slash.
  const std::string folder(fileName.substr(0, slash == 0 ? 1 : slash));
  // A folder that cannot be entered leaves the current one, where the reports then land.
  if (::chdir(folder.c_str()) != 0) return;
}

}  // namespace ostrivel::lookup
