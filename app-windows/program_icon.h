// The icon's id, in a header of its own since the resource compiler reads it as well as the window.

#pragma once

// The resource id of the programs' icon (program.rc.in). The system shows a program with the icon
// of the lowest id in it.
#define OSTRIVEL_ICON 1
