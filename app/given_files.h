// The lender file and lookup file given on the window program's command line, put into the path
// boxes as if chosen with the browse buttons.

#pragma once

#include <QStringList>

namespace ostrivel::app {

class TOstrivelForm;

// Fills the path boxes from the window's command line, `ostrivel [LENDER [LOOKUP]]`, as the
// desktop's "Open With" gives it: each file is taken as if chosen with its box's browse button,
// so the folder of the last one becomes the current directory. Relative names are made full
// against the folder the program started in first. Gives the files beyond the two, which the
// window cannot use.
QStringList OpenGivenFiles(TOstrivelForm& form, const QStringList& files);

}  // namespace ostrivel::app
