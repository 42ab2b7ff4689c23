#include "zip_file.h"

namespace ostrivel::archive::testing {

zipFile CreateZipFile(const std::filesystem::path& path) {
  return zipOpen64(path.c_str(), APPEND_STATUS_CREATE);
}

}  // namespace ostrivel::archive::testing
