// The toolkit's own open dialog, as the browse buttons show it.

#include "app/file_dialog.h"

#include <QFileDialog>

namespace ostrivel::app {

std::optional<FileChoice> SystemFileDialog::AskOpenFile(QWidget* parent, const QStringList& filters,
                                                        const QString& filter,
                                                        const QString& fileName) {
  QFileDialog dialog(parent);
  dialog.setAcceptMode(QFileDialog::AcceptOpen);
  // A typed name is taken as it is, whether or not such a file exists.
  dialog.setFileMode(QFileDialog::AnyFile);
  dialog.setNameFilters(filters);
  dialog.selectNameFilter(filter);
  if (!fileName.isEmpty()) dialog.selectFile(fileName);
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
  return FileChoice{dialog.selectedFiles().constFirst(), dialog.selectedNameFilter()};
}

}  // namespace ostrivel::app
