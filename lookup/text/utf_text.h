// UTF-16 and UTF-8, and the checks and conversions between them and Windows-1252.

#pragma once

#include <string>
#include <string_view>

namespace ostrivel::lookup {

// UTF-16 to UTF-8. A lone surrogate keeps its three-byte form, so two texts give the same bytes
// exactly when they hold the same code units.
std::string ToUtf8(std::u16string_view text);

// UTF-8 (with lone surrogates in their three-byte form) to UTF-16. Meant for text this program
// encoded or validated; a malformed byte becomes U+FFFD.
std::u16string FromUtf8(std::string_view text);

// Whether the bytes are well-formed UTF-8: no overlong form, no surrogate, nothing above U+10FFFF,
// no sequence cut short.
bool IsValidUtf8(std::string_view text);

// Windows-1252 text as UTF-8, and back (a character the code page lacks becomes its best fit or
// "?"). Plain ASCII is passed through as it is.
std::string AnsiToUtf8(std::string_view text);

// Whether every byte of the text is ASCII, which reads the same in Windows-1252 and UTF-8.
bool IsAscii(std::string_view text);
std::string Utf8ToAnsi(std::string_view text);

}  // namespace ostrivel::lookup
