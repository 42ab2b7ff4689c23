// How a file tells its encoding: by the byte-order mark it starts with.

#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace ostrivel::lookup {

enum class ByteOrderMark { None, Utf8, Utf16LittleEndian, Utf16BigEndian };

// The byte-order mark at the start of the bytes; FF FE 00 00 counts as UTF-16 little-endian.
ByteOrderMark ByteOrderMarkOf(std::string_view bytes);

// The number of bytes the mark takes.
std::size_t MarkLength(ByteOrderMark mark);

// The UTF-16 text of the bytes after a UTF-16 mark, two bytes to a code unit in the mark's byte
// order; an odd last byte is dropped. (Nothing decodes from a single byte, which the system's
// decoder reports as a failure: that is the caller's to tell.)
std::u16string Utf16Text(std::string_view bytes, bool bigEndian);

}  // namespace ostrivel::lookup
