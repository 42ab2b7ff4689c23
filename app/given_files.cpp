#include "app/given_files.h"

#include <QFileInfo>

#include "app/ostrivel_form.h"
#include "app/path_drop.h"

namespace ostrivel::app {

QStringList OpenGivenFiles(TOstrivelForm& form, const QStringList& files) {
  // All made full before the first choice moves the current directory.
  QStringList fullNames;
  for (const QString& file : files.mid(0, 2)) fullNames << QFileInfo(file).absoluteFilePath();
  if (fullNames.size() > 0) ChooseFile(form.LenderDiag, *form.DataPathEdit, fullNames[0]);
  if (fullNames.size() > 1) ChooseFile(form.SearchDiag, *form.ListPathEdit, fullNames[1]);
  return files.mid(2);
}

}  // namespace ostrivel::app
