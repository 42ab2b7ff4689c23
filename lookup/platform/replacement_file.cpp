// A new file written beside the one it replaces: what both systems share.

#include "lookup/platform/replacement_file.h"

#include <utility>

#include "lookup/errors/system_error.h"
#include "lookup/platform/file_names.h"

namespace ostrivel::lookup {

ReplacementFile::ReplacementFile(ReplacementFile&& other) noexcept
    : target_(std::move(other.target_)),
      path_(std::move(other.path_)),
      handle_(std::exchange(other.handle_, -1)) {
  other.path_.clear();
}

bool ReplacementFile::Commit() {
  const bool renamed = RenameFile(path_, target_);
  const int error = LastSystemError();
  if (!renamed) RemoveFile(path_);
  path_.clear();
  SetLastSystemError(error);
  return renamed;
}

}  // namespace ostrivel::lookup
