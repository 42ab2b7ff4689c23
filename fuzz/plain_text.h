// Plain decoding of lender and lookup files and their 8-bit text, for the fuzz targets and the
// tests to check the program's own against.

#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace ostrivel::fuzz {

// 8-bit text (Windows-1252, its unassigned bytes standing for the C1 controls of the same value)
// as UTF-16.
std::u16string FromWindows1252(std::string_view bytes);

// The byte of the character in Windows-1252, or -1 when the code page lacks it.
int Windows1252Byte(char16_t character);

// A file's bytes decoded by their byte-order mark: UTF-8 strictly, UTF-16 of either byte order
// with an odd last byte dropped, and 8-bit text without a mark. None when the bytes do not decode:
// a malformed UTF-8 sequence, or exactly one byte after a UTF-16 mark.
std::optional<std::u16string> DecodeByMark(std::string_view bytes);

// The text of the lookup list that the file's bytes give: decoded, every line break made CR LF,
// cut at the first U+0000. None when the bytes do not decode.
std::optional<std::u16string> PlainLookupListText(std::string_view bytes);

// Every code unit up to U+0020 removed from the end.
std::u16string PlainRightTrim(std::u16string_view text);

}  // namespace ostrivel::fuzz
