// The folders an extraction works in: the folder it is given checked, folders made and resolved,
// each system in a file of its own.

#pragma once

#include <optional>
#include <string>

namespace ostrivel::lookup {

// Whether the folder (UTF-8, relative to the current directory or absolute) could be made current:
// it exists, is a folder, and may be gone through. The extraction never makes it current, but a
// folder that could not be is one the user is told is invalid.
bool FolderCanBeEntered(const std::string& folder);

// Makes the folder (UTF-8); a folder that exists already, or that cannot be made, shows when it is
// resolved.
void MakeFolder(const std::string& folder);

// The absolute path of the folder as the file system resolves it, with no link in it and the
// folder separator at its end; null when it does not exist or cannot be resolved.
std::optional<std::string> ResolvedFolder(const std::string& folder);

}  // namespace ostrivel::lookup
