// The error report of the Windows window: a failure's message in an error box captioned with the
// application title.

#pragma once

#include <windows.h>

#include <exception>
#include <string>
#include <string_view>

#include "app-windows/dialogs.h"

namespace ostrivel::windows {

// The application title: the program file's name without its folder, cut before its first ".",
// with every character after the first in lower case.
std::wstring ApplicationTitle(const std::wstring& programFilePath);

// The title of this program, from the file it was started from.
std::wstring ApplicationTitle();

// The error report: the failure's message, with a full stop added where it ends in a letter,
// digit or the like, and below a blank line the hint (UTF-8) when there is one, in a modal box
// with the error icon captioned with the application title.
void ReportFailure(Dialogs& dialogs, HWND owner, const std::exception_ptr& failure,
                   std::string_view hint = {});

}  // namespace ostrivel::windows
