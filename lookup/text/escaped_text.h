// A text from the files as a warning shows it: on one line, whatever it holds.

#pragma once

#include <string>
#include <string_view>

namespace ostrivel::lookup {

// The UTF-8 text with its ASCII control characters written out, so that it keeps to one line and
// shows what it holds: "\n", "\r" and "\t" for line feed, carriage return and tab, "\xNN" (two
// upper-case hex digits) for the others and DEL. A backslash is written "\\" and a double quote
// "\"", so that the text can stand between double quotes and still be read back.
std::string EscapedText(std::string_view utf8);

}  // namespace ostrivel::lookup
