// Keeping the earlier file aside under a second name, and putting it back or letting it go.

#include "lookup/platform/earlier_file.h"

#include <utility>

#include "lookup/errors/system_error.h"
#include "lookup/platform/file_names.h"
#include "lookup/platform/temporary_files.h"

namespace ostrivel::lookup {

EarlierFile::EarlierFile(std::string target) : target_(std::move(target)) {
  constexpr int kAttempts = 100;
  for (int attempt = 0; attempt < kAttempts; ++attempt) {
    std::string kept = TemporaryName(target_, TemporaryKind::Earlier);
    if (LinkFile(target_, kept)) {
      kept_ = std::move(kept);
      return;
    }
    if (IsNameTakenError(LastSystemError())) continue;
    if (IsMissingFileError(LastSystemError())) return;
    // Any other refusal is taken for a file system without links: the file moves instead.
    if (RenameFile(target_, kept)) {
      kept_ = std::move(kept);
      moved_ = true;
      return;
    }
    valid_ = IsMissingFileError(LastSystemError());
    return;
  }
  valid_ = false;
}

bool EarlierFile::PutBack() {
  if (kept_.empty()) return RemoveFile(target_) || IsMissingFileError(LastSystemError());
  if (!RenameFile(kept_, target_)) return false;
  kept_.clear();
  moved_ = false;
  return true;
}

bool EarlierFile::Discard() {
  if (kept_.empty()) return true;
  const bool removed = RemoveFile(std::exchange(kept_, std::string()));
  moved_ = false;
  return removed;
}

}  // namespace ostrivel::lookup
