#include "app/open_dialog.h"

#include <QDir>
#include <QFileInfo>

namespace ostrivel::app {

OpenDialog::OpenDialog(FileDialog& fileDialog, QStringList filters,
                       const RecentDocuments* recentDocuments)
    : fileDialog_(fileDialog),
      filters_(std::move(filters)),
      recentDocuments_(recentDocuments),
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
  // A typed name may lie in a folder that does not exist; the current directory then stays.
  QDir::setCurrent(QFileInfo(fileName_).absolutePath());
  if (recentDocuments_) recentDocuments_->Add(fileName_);
}

}  // namespace ostrivel::app
