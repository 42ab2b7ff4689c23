// The Process button's click handler: a lookup run shown in the window.

#pragma once

#include "lookup/run/window.h"

namespace ostrivel::lookup {

// Runs the lookup (RunLookup) with the paths in the two boxes, the list box as the lookup list,
// and the window showing the run's status texts and boxes, with Process disabled meanwhile. A
// failure is thrown on, unchanged, once Process is enabled again.
void ProcessClick(Window& window);

}  // namespace ostrivel::lookup
