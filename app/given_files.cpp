// The lender file and lookup file given on the window program's command line, put into the path
// boxes as if chosen with the browse buttons.

#include "app/given_files.h"

#include <string>
#include <vector>

#include "app/ostrivel_form.h"
#include "app/path_drop.h"
#include "lookup/run/chosen_file.h"

namespace ostrivel::app {

QStringList OpenGivenFiles(TOstrivelForm& form, const QStringList& files) {
  std::vector<std::u16string> given;
  for (const QString& file : files) given.push_back(file.toStdU16String());
  const std::vector<std::u16string> fullNames = lookup::GivenFileNames(given);
  if (fullNames.size() > 0) {
    ChooseFile(form.LenderDiag, *form.DataPathEdit, QString::fromStdU16String(fullNames[0]));
  }
  if (fullNames.size() > 1) {
    ChooseFile(form.SearchDiag, *form.ListPathEdit, QString::fromStdU16String(fullNames[1]));
  }
  return files.mid(2);
}

}  // namespace ostrivel::app
