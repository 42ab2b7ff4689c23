// Texts passed between the core's UTF-16 and the system's wide characters, unchanged.

#pragma once

#include <string>
#include <string_view>

namespace ostrivel::windows {

// The core keeps texts as UTF-16 in char16_t, the system as UTF-16 in wchar_t: on Windows both
// are 16-bit code units, so a text passes from one to the other as it is.
inline std::wstring_view Wide(std::u16string_view text) {
  return {reinterpret_cast<const wchar_t*>(text.data()), text.size()};
}

inline std::u16string_view Utf16(std::wstring_view text) {
  return {reinterpret_cast<const char16_t*>(text.data()), text.size()};
}

}  // namespace ostrivel::windows
