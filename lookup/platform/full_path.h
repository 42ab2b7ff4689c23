// File names made full against the current folder, as the messages name them.

#pragma once

#include <string>
#include <string_view>

namespace ostrivel::lookup {

// A file name (UTF-8) resolved against the current directory, as the messages name it.
std::string FullPath(std::string_view fileName);

}  // namespace ostrivel::lookup
