// A file dropped on a path box from the desktop, taken as if chosen with the box's browse button.

#pragma once

#include <windows.h>
// The shell's declarations need those of windows.h first.
#include <shellapi.h>

#include <optional>
#include <string>

#include "app-windows/open_dialog.h"

namespace ostrivel::windows {

// Puts `fileName` into the path box as a confirmed choice in the box's browse dialog would: the
// dialog takes it as its choice, and the file's folder becomes the current directory.
void ChooseFile(OpenDialog& dialog, HWND pathEdit, const std::wstring& fileName);

// Lets files from the desktop be dropped on the path box: the drop reaches the box's parent as
// WM_DROPFILES with the box as its lParam, where a failure is reported as any other.
void ForwardDroppedFiles(HWND pathEdit);

// The one file of a drop, or nothing when several were dropped. The drop is released either way.
std::optional<std::wstring> TheOneDroppedFile(HDROP drop);

}  // namespace ostrivel::windows
