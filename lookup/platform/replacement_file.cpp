// A new file written beside the one it replaces: what both systems share.

#include "lookup/platform/replacement_file.h"

#include <utility>

namespace ostrivel::lookup {

ReplacementFile::ReplacementFile(ReplacementFile&& other) noexcept
    : target_(std::move(other.target_)),
      path_(std::move(other.path_)),
      handle_(std::exchange(other.handle_, -1)) {
  other.path_.clear();
}

}  // namespace ostrivel::lookup
