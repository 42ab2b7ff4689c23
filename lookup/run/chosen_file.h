// What taking a file does in a window: chosen in a browse dialog, dropped on a path box or given
// on the command line, it is taken the same way.

#pragma once

#include <functional>
#include <span>
#include <string>
#include <vector>

namespace ostrivel::lookup {

// A path box's file as its browse dialog keeps it: taking one makes it the dialog's file and its
// folder the current folder, where the reports land, and a lookup file joins the desktop's recent
// documents.
class ChosenFile {
 public:
  // Where a taken file is added to the recent documents; empty for the lender file's dialog.
  using RecentDocuments = std::function<void(const std::u16string& fileName)>;

  explicit ChosenFile(RecentDocuments recentDocuments);

  // Takes the file, a full name.
  void Take(std::u16string fileName);

  // The file taken last; empty before the first.
  const std::u16string& FileName() const { return fileName_; }

 private:
  RecentDocuments recentDocuments_;
  std::u16string fileName_;
};

// The files a window is given on its command line, `[LENDER [LOOKUP]]`, as full names: the first
// two, made full against the current folder before either is taken, as taking one moves it.
std::vector<std::u16string> GivenFileNames(std::span<const std::u16string> files);

}  // namespace ostrivel::lookup
