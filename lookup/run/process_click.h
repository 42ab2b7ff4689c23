// The Process button's click handler: a lookup run shown in the window.

#pragma once

#include "lookup/run/lookup_run.h"
#include "lookup/run/window.h"

namespace ostrivel::lookup {

// Runs the lookup (RunLookup) with the paths in the two boxes, the list box as the lookup list,
// and the window showing the run's status texts and boxes, with Process disabled meanwhile. A
// failure is thrown on, unchanged, once Process is enabled again.
void ProcessClick(Window& window);

// The click as ProcessClick makes it, giving the run's result, a failure and the hint for it
// included, instead of throwing the failure.
RunResult ProcessClickResult(Window& window);

}  // namespace ostrivel::lookup
