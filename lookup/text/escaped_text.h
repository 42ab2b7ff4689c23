// A text from the files as a message or a warning shows it: on one line, whatever it holds.

#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace ostrivel::lookup {

// The UTF-8 text with the characters that would break or hide a line written out: tab, CR and LF
// as "\t", "\r" and "\n", the other control characters (also DEL) as "\x1A", and U+0080 to U+009F
// and the line and paragraph separators as "\u0085". Every other character, a backslash and a
// double quote included, stays as it is: paths read as the clerk knows them.
std::string EscapedText(std::string_view utf8);

// The text escaped and in double quotes; after `mostCharacters` characters the rest is left out
// for "...".
std::string QuotedOneLine(std::string_view utf8, std::size_t mostCharacters);

}  // namespace ostrivel::lookup
