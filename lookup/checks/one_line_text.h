// A text from a file shown inside one line of a message: its line breaks and control characters
// escaped, and a long text cut short.

#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace ostrivel::lookup {

// The text (UTF-8) in double quotes, as a message shows it on one line: a tab, CR and LF as "\t",
// "\r" and "\n", the other control characters (also DEL, U+0080 to U+009F and the line and
// paragraph separators) by their codes, "\x1A" or "\u2028"; after `mostCharacters` characters
// the rest is left out for "...".
std::string QuotedOneLine(std::string_view text, std::size_t mostCharacters);

}  // namespace ostrivel::lookup
