// An entry's name as a place to write: whether it is safe, and its folders and file name.

#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace ostrivel::archive {

// Entry names written on other systems separate folders with a backslash as often as with a slash;
// both count as separators here, for the safety check and for the folders alike.

// Whether writing under this name could land outside the extraction folder: it begins with a slash
// or a backslash, has ":" as its second character (a drive), or has a ".." component.
bool IsUnsafeOutputName(std::string_view name);

// An output name cut at its separators.
struct OutputPath {
  // The non-empty components before the last separator, outermost first.
  std::vector<std::string> folders;
  // What follows the last separator; empty when the name ends in one.
  std::string file;
};

OutputPath SplitOutputName(std::string_view name);

}  // namespace ostrivel::archive
