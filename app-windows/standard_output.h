// Text on the standard output of a program that has no console of its own.

#pragma once

#include <string_view>

namespace ostrivel::windows {

// Writes the bytes to the standard output the program inherited (a pipe, a file), or else to the
// console of the program that started it, such as the command prompt's: a window program gets no
// console of its own. Tells whether they were written.
bool WriteStandardOutput(std::string_view bytes);

}  // namespace ostrivel::windows
