// File names as the Windows API takes them: UTF-8 to wide text.

#pragma once

#include <string>
#include <string_view>

namespace ostrivel::lookup {

// The UTF-16 form of a UTF-8 path (lone surrogates in their three-byte form), as the system's
// wide-character calls take it.
std::wstring ToWide(std::string_view utf8);

// The UTF-8 form of a UTF-16 text the system gave.
std::string FromWide(std::wstring_view wide);

}  // namespace ostrivel::lookup
