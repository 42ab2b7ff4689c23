// A file dropped on a path box from the desktop, taken as if chosen with the box's browse button.

#include "app/path_drop.h"

#include <QDropEvent>
#include <QLineEdit>
#include <QMimeData>
#include <QUrl>

namespace ostrivel::app {

namespace {

// The one local file that the dragged data names, or an empty text.
QString DraggedFile(const QMimeData* data) {
  if (!data || !data->hasUrls()) return {};
  const QList<QUrl> urls = data->urls();
  return urls.size() == 1 && urls[0].isLocalFile() ? urls[0].toLocalFile() : QString();
}

}  // namespace

void ChooseFile(OpenDialog& dialog, QLineEdit& pathEdit, const QString& fileName) {
  dialog.Choose(fileName);
  pathEdit.setText(dialog.FileName());
}

PathDrop::PathDrop(OpenDialog& dialog, QLineEdit& pathEdit)
    : QObject(&pathEdit), dialog_(dialog), pathEdit_(pathEdit) {
  pathEdit.setAcceptDrops(true);
  pathEdit.installEventFilter(this);
}

bool PathDrop::eventFilter(QObject* watched, QEvent* event) {
  const QEvent::Type type = event->type();
  if (watched != &pathEdit_ ||
      (type != QEvent::DragEnter && type != QEvent::DragMove && type != QEvent::Drop)) {
    return false;
  }
  auto* drop = static_cast<QDropEvent*>(event);
  const QString file = DraggedFile(drop->mimeData());
  if (file.isEmpty()) return false;
  drop->acceptProposedAction();
  if (type == QEvent::Drop) ChooseFile(dialog_, pathEdit_, file);
  return true;
}

}  // namespace ostrivel::app
