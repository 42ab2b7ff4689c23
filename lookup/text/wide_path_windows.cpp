// File names as the Windows API takes them: UTF-8 to wide text.

#include "lookup/text/utf_text.h"
#include "lookup/text/wide_path.h"

namespace ostrivel::lookup {

// The program's own conversions, not the system's: a file name may hold a lone surrogate, which
// the system takes as it stands and which they carry both ways in its three-byte form.
std::wstring ToWide(std::string_view utf8) {
  const std::u16string text = FromUtf8(utf8);
  return std::wstring(text.begin(), text.end());
}

std::string FromWide(std::wstring_view wide) {
  return ToUtf8(std::u16string(wide.begin(), wide.end()));
}

}  // namespace ostrivel::lookup
