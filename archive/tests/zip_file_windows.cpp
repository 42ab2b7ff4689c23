// A new archive for minizip's writer on Windows, opened by its wide path.

#include "zip_file.h"

// minizip's Windows file functions need the system's declarations first.
// clang-format off
#include <windows.h>
#include <iowin32.h>
// clang-format on

namespace ostrivel::archive::testing {

// The default file functions would take the wide path for 8-bit text.
zipFile CreateZipFile(const std::filesystem::path& path) {
  zlib_filefunc64_def functions;
  fill_win32_filefunc64W(&functions);
  return zipOpen2_64(path.c_str(), APPEND_STATUS_CREATE, nullptr, &functions);
}

}  // namespace ostrivel::archive::testing
