// The folders an extraction works in: the current directory kept and made current again, folders
// made and resolved, each system in a file of its own.

#pragma once

#include <memory>
#include <optional>
#include <string>

namespace ostrivel::archive {

// The directory current when this was made, kept so that it can be made current again.
class CurrentDirectory {
 public:
  CurrentDirectory();
  ~CurrentDirectory();
  CurrentDirectory(const CurrentDirectory&) = delete;
  CurrentDirectory& operator=(const CurrentDirectory&) = delete;

  // Whether the directory could be kept.
  bool Valid() const;

  // Makes the kept directory current again; false when that fails.
  bool MakeCurrent() const;

 private:
  struct Kept;
  std::unique_ptr<Kept> kept_;
};

// Makes the folder (UTF-8, relative to the current directory or absolute) current; false when
// that fails.
bool ChangeDirectory(const std::string& folder);

// The absolute path of the current directory as the file system resolves it, with no link in it
// and the folder separator at its end; null when it cannot be read.
std::optional<std::string> ResolvedCurrentDirectory();

// Makes the folder (UTF-8); a folder that exists already, or that cannot be made, shows when it is
// resolved.
void MakeFolder(const std::string& folder);

// The absolute path of the folder as the file system resolves it, with no link in it and the
// folder separator at its end; null when it does not exist or cannot be resolved.
std::optional<std::string> ResolvedFolder(const std::string& folder);

}  // namespace ostrivel::archive
