// The names of the temporary files written beside a replaced file, and their cleaning.

#pragma once

#include <string>

namespace ostrivel::lookup {

// The files a run writes beside a file it replaces, in the same folder, under names of their own:
// ".<name>.new-<process>-<n>" for the new content, ".<name>.old-<process>-<n>" for the earlier file
// while the new one is not yet sure to stay. The process id and a count within the process keep
// the names of two runs apart.
enum class TemporaryKind { New, Earlier };

// A name of that kind for a temporary file beside target (UTF-8, relative or absolute), a different
// one at each call.
std::string TemporaryName(const std::string& target, TemporaryKind kind);

// Removes the temporary files beside target that a run left behind: one that was killed, or cut
// off by a power cut, or one of this process whose file could not be removed at the time. Those
// of other processes still running are theirs, and stay; this process replaces one file at a time.
// A file that cannot be removed is left for a later run.
void RemoveLeftTemporaries(const std::string& target);

}  // namespace ostrivel::lookup
