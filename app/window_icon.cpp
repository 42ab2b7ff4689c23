// The program's icon, in every size drawn, for the window and its message boxes.

#include "app/window_icon.h"

#include <QDirIterator>

namespace ostrivel::app {

QIcon WindowIcon() {
  QIcon icon;
  QDirIterator images(QStringLiteral(":/icon"), {QStringLiteral("*.png")}, QDir::Files,
                      QDirIterator::Subdirectories);
  while (images.hasNext()) icon.addFile(images.next());
  return icon;
}

}  // namespace ostrivel::app
