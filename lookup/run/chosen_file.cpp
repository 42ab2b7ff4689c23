// What taking a file does in a window.

#include "lookup/run/chosen_file.h"

#include <algorithm>
#include <utility>

#include "lookup/platform/current_folder.h"
#include "lookup/platform/full_path.h"
#include "lookup/text/utf_text.h"

namespace ostrivel::lookup {

// Records the file last taken, enters its folder and hands its name to the callback; command-line
// names are made full separately, beforehand.
ChosenFile::ChosenFile(RecentDocuments recentDocuments)
    : recentDocuments_(std::move(recentDocuments)) {}

void ChosenFile::Take(std::u16string fileName) {
  fileName_ = std::move(fileName);
  EnterFolderOf(ToUtf8(fileName_));
  // Calling an empty std::function would throw std::bad_function_call, so the callback is tested
  // first.
  if (recentDocuments_) recentDocuments_(fileName_);
}

std::vector<std::u16string> GivenFileNames(std::span<const std::u16string> files) {
  std::vector<std::u16string> fullNames;
  // first() requires a count within the span: one file gives min(1, 2) = 1, none gives 0 and an
  // empty result.
  for (const std::u16string& file : files.first(std::min<std::size_t>(files.size(), 2))) {
    fullNames.push_back(FromUtf8(FullPath(ToUtf8(file))));
  }
  return fullNames;
}

}  // namespace ostrivel::lookup
