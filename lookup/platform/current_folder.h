// The process's current folder, which a chosen file moves: the reports land there.

#pragma once

#include <string_view>

namespace ostrivel::lookup {

// Makes the folder of the file (a full name, UTF-8) the current folder. A name without a folder,
// or in a folder that does not exist, leaves it where it was.
void EnterFolderOf(std::string_view fileName);

}  // namespace ostrivel::lookup
