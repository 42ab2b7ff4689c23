#pragma once

#include <string>

namespace ostrivel::lookup {

// The files a run writes beside a file it replaces, in the same folder, under names of their own:
// ".<name>.new-<process>-<n>" for the new content. The process id and a count within the process
// keep the names of two runs apart.

// A name for a temporary file beside target (UTF-8, relative or absolute), a different one at each
// call.
std::string TemporaryName(const std::string& target);

}  // namespace ostrivel::lookup
