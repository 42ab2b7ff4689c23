// A new archive for minizip's writer on POSIX systems, where a path is 8-bit text.

#include "zip_file.h"

namespace ostrivel::archive::testing {

zipFile CreateZipFile(const std::filesystem::path& path) {
  return zipOpen64(path.c_str(), APPEND_STATUS_CREATE);
}

}  // namespace ostrivel::archive::testing
