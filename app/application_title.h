// The application title, which captions the error report, made from the program file's name.

#pragma once

#include <QString>

namespace ostrivel::app {

// The application title, the caption of the error report: the program file's name without its
// folder, cut before its first ".", with every character after the first in lower case.
QString ApplicationTitle(const QString& programFilePath);

}  // namespace ostrivel::app
