// How a check is told: a sentence or two, then its first cases one a line, then how many more.

#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "lookup/checks/list_checks.h"

namespace ostrivel::lookup {

// The check with its text: `sentences` (ending in a colon when there are cases), then each first
// case on a line of its own indented by two blanks, then "  and N more" when `count` is more than
// the cases shown.
ListCheck MakeCheck(CheckKind kind, std::uint64_t count, std::vector<std::string> firstCases,
                    std::string_view sentences);

// A text from the files (UTF-8) between double quotes, escaped so that it keeps to one line.
std::string Quoted(std::string_view utf8);

// The same of an 8-bit text.
std::string QuotedAnsi(std::string_view ansi);

// An 8-bit text from the files as UTF-8, escaped so that it keeps to one line.
std::string EscapedAnsi(std::string_view ansi);

// "1 number" or "N numbers".
std::string Numbers(std::uint64_t count);

}  // namespace ostrivel::lookup
