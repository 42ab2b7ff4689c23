// A new archive for minizip's writer, opened by the system's own form of its path.

#pragma once

#include <zip.h>

#include <filesystem>

namespace ostrivel::archive::testing {

// minizip's writer on a new archive at the path, by the system's own form of the path; null when
// it cannot be created.
zipFile CreateZipFile(const std::filesystem::path& path);

}  // namespace ostrivel::archive::testing
