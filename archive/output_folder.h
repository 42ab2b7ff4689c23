// The folders of an entry's name, made under the extraction root and never outside it.

#pragma once

#include <optional>
#include <string>
#include <vector>

namespace ostrivel::archive {

// Creates folders under the extraction root one level at a time, outermost first, and returns the
// innermost one as the file system resolves it, ending in the folder separator. A folder that
// exists stays as it is. A level that cannot be created, or that resolves outside the root (a
// symbolic link already there may lead anywhere), ends the walk: nothing is created beyond it, and
// the result is null. root: the absolute path of the extraction root as ResolvedFolder gives it.
// folders: names (UTF-8), without separators.
std::optional<std::string> CreateFolders(const std::string& root,
                                         const std::vector<std::string>& folders);

}  // namespace ostrivel::archive
