#include "app-windows/open_dialog.h"

namespace ostrivel::windows {

OpenDialog::OpenDialog(Dialogs& dialogs, std::vector<FileType> types, bool addToRecent)
    : dialogs_(dialogs), types_(std::move(types)), addToRecent_(addToRecent) {}

void OpenDialog::Execute(HWND owner) {
  const std::optional<FileChoice> choice = dialogs_.AskOpenFile(owner, types_, type_, fileName_);
  if (!choice) return;
  if (choice->type >= 0 && choice->type < static_cast<int>(types_.size())) type_ = choice->type;
  Choose(choice->fileName);
}

void OpenDialog::Choose(const std::wstring& fileName) {
  fileName_ = fileName;
  // The folder with its last separator, so that a drive's root stays "C:\". A typed name may lie
  // in a folder that does not exist; the current directory then stays where it was.
  const std::size_t separator = fileName_.find_last_of(L"\\/");
  if (separator != std::wstring::npos) {
    SetCurrentDirectoryW(fileName_.substr(0, separator + 1).c_str());
  }
  if (addToRecent_) dialogs_.AddToRecentDocuments(fileName_);
}

}  // namespace ostrivel::windows
