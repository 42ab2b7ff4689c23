// An entry's name as a place to write: whether it is safe, and its folders and file name.

#include "archive/output_name.h"

namespace ostrivel::archive {
namespace {

constexpr std::string_view kSeparators = "/\\";

bool IsSeparator(char c) { return kSeparators.find(c) != std::string_view::npos; }

std::vector<std::string_view> Components(std::string_view name) {
  std::vector<std::string_view> components;
  std::size_t start = 0;
  while (true) {
    const std::size_t end = name.find_first_of(kSeparators, start);
    components.push_back(name.substr(start, end - start));
    if (end == std::string_view::npos) return components;
    start = end + 1;
  }
}

}  // namespace

bool IsUnsafeOutputName(std::string_view name) {
  if (!name.empty() && IsSeparator(name[0])) return true;
  if (name.size() >= 2 && name[1] == ':') return true;
  for (std::string_view component : Components(name)) {
    if (component == "..") return true;
  }
  return false;
}

OutputPath SplitOutputName(std::string_view name) {
  std::vector<std::string_view> components = Components(name);
  OutputPath path;
  path.file = components.back();
  components.pop_back();
  for (std::string_view component : components) {
    if (!component.empty()) path.folders.emplace_back(component);
  }
  return path;
}

}  // namespace ostrivel::archive
