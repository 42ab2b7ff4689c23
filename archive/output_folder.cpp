#include "archive/output_folder.h"

#include <stdlib.h>
#include <sys/stat.h>

#include <memory>

namespace ostrivel::archive {
namespace {

std::optional<std::string> ResolvedPath(const std::string& path) {
  const std::unique_ptr<char, decltype(&free)> resolved(realpath(path.c_str(), nullptr), &free);
  if (!resolved) return std::nullopt;
  return std::string(resolved.get());
}

}  // namespace

std::optional<std::string> CreateFolders(const std::string& root,
                                         const std::vector<std::string>& folders) {
  std::string folder = root;
  for (const std::string& name : folders) {
    const std::string path = folder + name;
    // A folder that is there already, or that cannot be made, shows in the resolution below.
    mkdir(path.c_str(), 0777);
    const std::optional<std::string> resolved = ResolvedPath(path);
    if (!resolved) return std::nullopt;
    folder = *resolved + "/";
    if (!folder.starts_with(root)) return std::nullopt;
  }
  return folder;
}

}  // namespace ostrivel::archive
