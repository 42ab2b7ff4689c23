#pragma once

#include <string>

namespace ostrivel::lookup {

// Files by their names (UTF-8, relative to the current directory or absolute). Each call returns
// false when the system refuses it, with the system's error for LastSystemError.

// Gives the file `from` the name `to` in one step, replacing a file of that name.
bool RenameFile(const std::string& from, const std::string& to);

// Removes the file's name; the file goes with its last name.
bool RemoveFile(const std::string& path);

}  // namespace ostrivel::lookup
