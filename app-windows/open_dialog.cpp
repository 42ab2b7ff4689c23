// A browse dialog of the Windows window: its file types, and the last file chosen, with which it
// opens again.

#include "app-windows/open_dialog.h"

#include <utility>

namespace ostrivel::windows {

OpenDialog::OpenDialog(Dialogs& dialogs, std::vector<FileType> types, bool addToRecent)
    : dialogs_(dialogs),
      types_(std::move(types)),
      choice_(addToRecent
                  ? lookup::ChosenFile::RecentDocuments([&dialogs](const std::u16string& fileName) {
                      dialogs.AddToRecentDocuments(std::wstring(fileName.begin(), fileName.end()));
                    })
                  : nullptr) {}

void OpenDialog::Execute(HWND owner) {
  const std::optional<FileChoice> choice = dialogs_.AskOpenFile(owner, types_, type_, fileName_);
  if (!choice) return;
  if (choice->type >= 0 && choice->type < static_cast<int>(types_.size())) type_ = choice->type;
  Choose(choice->fileName);
}

void OpenDialog::Choose(const std::wstring& fileName) {
  fileName_ = fileName;
  choice_.Take(std::u16string(fileName.begin(), fileName.end()));
}

}  // namespace ostrivel::windows
