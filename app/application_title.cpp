// The application title, which captions the error report, made from the program file's name.

#include "app/application_title.h"

#include <QFileInfo>

namespace ostrivel::app {

QString ApplicationTitle(const QString& programFilePath) {
  const QString name = QFileInfo(programFilePath).fileName();
  const QString base = name.left(name.indexOf(u'.'));
  return base.left(1) + base.mid(1).toLower();
}

}  // namespace ostrivel::app
