// The earlier file a replacement takes the place of, kept aside until the replacement stays.

#pragma once

#include <string>

namespace ostrivel::lookup {

// The file that a replacement is about to take the place of, kept under a temporary name beside it
// (TemporaryKind::Earlier) until the replacement is sure to stay, so that it can be put back.
class EarlierFile {
 public:
  // Keeps target's file, if there is one: under a second name where the file system has links, so
  // that the target stays in place meanwhile; elsewhere the file moves to that name, and the target
  // is missing until its replacement takes its place. When that fails Valid() is false, with the
  // error for LastSystemError, and nothing has changed.
  explicit EarlierFile(std::string target);
  EarlierFile(const EarlierFile&) = delete;
  EarlierFile& operator=(const EarlierFile&) = delete;

  bool Valid() const { return valid_; }

  // Whether the target is missing now: the file moved away, and nothing took its place yet.
  bool TargetMissing() const { return moved_; }

  // The temporary name of the earlier file; empty when there was none, or it is settled.
  const std::string& KeptName() const { return kept_; }

  // Puts the earlier file back in the target's place, over whatever took it, or removes what took
  // it when there was no earlier file. False when that fails, with the error; the earlier file
  // then stays under KeptName.
  bool PutBack();

  // Removes the earlier file for good. False when its temporary name cannot be removed, with the
  // error; a later run removes it then (RemoveLeftTemporaries).
  bool Discard();

 private:
  std::string target_;
  std::string kept_;
  bool valid_ = true;
  bool moved_ = false;
};

}  // namespace ostrivel::lookup
