// File names made full against the current folder, as the messages name them.

#pragma once

#include <string>
#include <string_view>

namespace ostrivel::lookup {

// A file name (UTF-8) resolved against the current directory, as the messages name it.
std::string FullPath(std::string_view fileName);

// Where the file's own name begins in a path: after its last folder separator, "/" (and on Windows
// "\" too), or at 0 when it has none.
std::size_t FileNameStart(std::string_view path);

}  // namespace ostrivel::lookup
