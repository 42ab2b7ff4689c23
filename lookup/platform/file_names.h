// Renaming, linking and removing files by name, and listing a folder's files.

#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace ostrivel::lookup {

// Files by their names (UTF-8, relative to the current directory or absolute). Each call returns
// false when the system refuses it, with the system's error for LastSystemError.

// Gives the file `from` the name `to` in one step, replacing a file of that name.
bool RenameFile(const std::string& from, const std::string& to);

// Gives the file `existing` the second name `name`, which must be free: a hard link. File systems
// without links (FAT) refuse it.
bool LinkFile(const std::string& existing, const std::string& name);

// Removes the file's name; the file goes with its last name.
bool RemoveFile(const std::string& path);

// The names in the folder (a path that ends in its separator, or "" for the current directory) that
// begin with the prefix; none when the folder cannot be listed.
std::vector<std::string> NamesInFolder(const std::string& folder, const std::string& prefix);

// Where the path's file name begins: just after its last folder separator ("/", and on Windows
// "\\" too), or at 0.
std::size_t FileNameStart(std::u16string_view path);

// Whether the system's error tells that a file or a folder on its path is not there, or that a name
// is taken.
bool IsMissingFileError(int error);
bool IsNameTakenError(int error);

}  // namespace ostrivel::lookup
