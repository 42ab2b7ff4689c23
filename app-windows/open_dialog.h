// A browse dialog of the Windows window: its file types, and the last file chosen, with which it
// opens again.

#pragma once

#include <windows.h>

#include <string>
#include <vector>

#include "app-windows/dialogs.h"
#include "lookup/run/chosen_file.h"

namespace ostrivel::windows {

// A browse dialog of the window: the file types it offers, and the file and file type of its last
// confirmed choice, with which it opens next time.
class OpenDialog {
 public:
  // With `addToRecent`, every confirmed choice goes to the system's recent documents.
  OpenDialog(Dialogs& dialogs, std::vector<FileType> types, bool addToRecent);

  // Shows the dialog modally. A confirmed choice is taken (lookup::ChosenFile) with its file type;
  // after Cancel the dialog keeps its last confirmed choice.
  void Execute(HWND owner);

  // Takes `fileName`, a full path, as a confirmed choice made in the dialog, file type aside: for
  // a file given to the window on its command line.
  void Choose(const std::wstring& fileName);

  // The file of the last confirmed choice; empty before the first.
  const std::wstring& FileName() const { return fileName_; }

 private:
  Dialogs& dialogs_;
  std::vector<FileType> types_;
  lookup::ChosenFile choice_;
  std::wstring fileName_;  // the choice's, as the dialog and the path box show it
  int type_ = 0;
};

}  // namespace ostrivel::windows
