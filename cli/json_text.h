// Texts as JSON strings, for the batch command's --json output.

#pragma once

#include <string>
#include <string_view>

namespace ostrivel::cli {

// The UTF-8 text as a JSON string, quotes included: quotes, backslashes and control characters
// escaped, other characters kept as UTF-8. What UTF-8 cannot carry is escaped or replaced, so that
// the output is always valid: a lone surrogate (in its three-byte form, as a Windows path may hold
// one) becomes its "\u" escape, a malformed byte U+FFFD.
std::string JsonString(std::string_view utf8);

}  // namespace ostrivel::cli
