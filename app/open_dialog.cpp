// A browse dialog of the window: its file types, and the last file chosen, with which it opens
// again.

#include "app/open_dialog.h"

#include <utility>

namespace ostrivel::app {

OpenDialog::OpenDialog(FileDialog& fileDialog, QStringList filters,
                       const RecentDocuments* recentDocuments)
    : fileDialog_(fileDialog),
      filters_(std::move(filters)),
      choice_(recentDocuments ? lookup::ChosenFile::RecentDocuments(
                                    [recentDocuments](const std::u16string& fileName) {
                                      recentDocuments->Add(QString::fromStdU16String(fileName));
                                    })
                              : nullptr),
      filter_(filters_.value(0)) {}

void OpenDialog::Execute(QWidget* parent) {
  const std::optional<FileChoice> choice =
      fileDialog_.AskOpenFile(parent, filters_, filter_, fileName_);
  if (!choice) return;
  if (filters_.contains(choice->filter)) filter_ = choice->filter;
  Choose(choice->fileName);
}

void OpenDialog::Choose(const QString& fileName) {
  fileName_ = fileName;
  choice_.Take(fileName.toStdU16String());
}

}  // namespace ostrivel::app
