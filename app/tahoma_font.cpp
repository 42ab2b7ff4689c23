// Tahoma, which the window is laid out for, loaded from its files where the system lacks it.

#include "app/tahoma_font.h"

#include <QFontDatabase>

namespace ostrivel::app {

bool LoadTahoma(const QStringList& files) {
  const QString tahoma = QStringLiteral("Tahoma");
  if (QFontDatabase::hasFamily(tahoma)) return true;
  // A missing or unreadable file is no failure: the fallback font takes its place.
  for (const QString& file : files) QFontDatabase::addApplicationFont(file);
  return QFontDatabase::hasFamily(tahoma);
}

}  // namespace ostrivel::app
