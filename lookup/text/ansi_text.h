// Windows-1252, the code page of the reports and the 8-bit texts, to UTF-16 and back.

#pragma once

#include <string>
#include <string_view>

namespace ostrivel::lookup {

// 8-bit text is Windows-1252 on every platform. Its five unassigned bytes 0x81, 0x8D, 0x8F, 0x90
// and 0x9D stand for the controls U+0081, U+008D, U+008F, U+0090 and U+009D, so every byte
// survives the round trip through UTF-16.

// UTF-16 to 8-bit text. A character the code page lacks becomes its best-fit character where it
// has one (a letter with a mark the code page lacks becomes the plain letter), else "?". A
// surrogate pair is one character. Never fails.
std::string ToAnsi(std::u16string_view text);

// 8-bit text to UTF-16. Never fails.
std::u16string FromAnsi(std::string_view text);

// The UTF-16 character of one byte.
char16_t AnsiCharacter(unsigned char byte);

}  // namespace ostrivel::lookup
