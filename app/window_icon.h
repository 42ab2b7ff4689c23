// The program's icon, in every size drawn, for the window and its message boxes.

#pragma once

#include <QIcon>

namespace ostrivel::app {

// The program's icon, in every size it is drawn in, from the program's resources (cmake/icon).
QIcon WindowIcon();

}  // namespace ostrivel::app
