// The folders of an entry's name, made under the extraction root and never outside it.

#include "archive/output_folder.h"

#include "lookup/platform/folders.h"

namespace ostrivel::archive {

std::optional<std::string> CreateFolders(const std::string& root,
                                         const std::vector<std::string>& folders) {
  std::string folder = root;
  for (const std::string& name : folders) {
    const std::string path = folder + name;
    // A folder that is there already, or that cannot be made, shows in the resolution below.
    lookup::MakeFolder(path);
    const std::optional<std::string> resolved = lookup::ResolvedFolder(path);
    if (!resolved) return std::nullopt;
    folder = *resolved;
    if (!folder.starts_with(root)) return std::nullopt;
  }
  return folder;
}

}  // namespace ostrivel::archive
