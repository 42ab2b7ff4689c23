// Reading a lookup file into the text the list box takes.

#pragma once

#include <string>
#include <string_view>

namespace ostrivel::lookup {

// The text of a lookup file as the list box takes it: decoded by its byte-order mark (else as
// Windows-1252), every line break made CR LF, and cut at the first U+0000. A relative name is
// resolved against the current directory. Throws EFOpenError, or EEncodingError for a marked file
// whose bytes do not decode.
std::u16string LoadLookupListText(std::u16string_view fileName);

// The same rules applied to bytes already read, such as standard input.
std::u16string LookupListText(std::string_view bytes);

}  // namespace ostrivel::lookup
