// The lender file and lookup file given on the Windows program's command line, put into the path
// boxes as if chosen with the browse buttons.

#pragma once

#include <string>
#include <vector>

namespace ostrivel::windows {

class TOstrivelForm;

// The files named on the program's command line, `ostrivel [LENDER [LOOKUP]]`, as the desktop's
// "Open with" gives them.
std::vector<std::wstring> CommandLineFiles();

// Fills the path boxes from the given files: each file is taken as if chosen with its box's browse
// button, so the folder of the last one becomes the current directory. Relative names are made
// full against the current directory first. Files beyond the two are not used.
void OpenGivenFiles(TOstrivelForm& form, const std::vector<std::wstring>& files);

}  // namespace ostrivel::windows
