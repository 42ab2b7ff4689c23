// What the window program's command line asks for besides its files: its help or its version,
// which both windows answer on standard output instead of opening.

#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace ostrivel::lookup {

// The text the window program prints instead of opening (UTF-8): its help when an argument is
// "--help", else its version line ("ostrivel 0.1.0") when one is "--version"; none when the
// arguments are only the files to open, which are then taken as they always were.
std::optional<std::string> WindowCommandLineAnswer(const std::vector<std::u16string>& arguments,
                                                   std::string_view version);

}  // namespace ostrivel::lookup
