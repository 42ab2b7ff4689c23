// Texts as JSON strings, for the batch command's --json output.

#include "cli/json_text.h"

#include <cstdio>

#include "lookup/text/utf_text.h"

namespace ostrivel::cli {

namespace {

// Builds a quoted JSON string by walking the text as UTF-16 units. Quotes, backslashes and common
// controls get short escapes, other controls and unpaired surrogates get numeric ones through
// AppendEscape, and the rest returns to UTF-8.
bool IsSurrogate(char16_t unit) { return unit >= 0xD800 && unit <= 0xDFFF; }
bool IsHighSurrogate(char16_t unit) { return unit >= 0xD800 && unit <= 0xDBFF; }
bool IsLowSurrogate(char16_t unit) { return unit >= 0xDC00 && unit <= 0xDFFF; }

void AppendEscape(std::string& json, char16_t unit) {
  // Seven chars hold the backslash, the "u", four hex digits and the closing null; a 16-bit unit
  // never needs more digits.
  char escape[7];
  std::snprintf(escape, sizeof escape, "\\u%04x", static_cast<unsigned>(unit));
  json += escape;
}

}  // namespace

std::string JsonString(std::string_view utf8) {
  // Through UTF-16, where a malformed byte has already become U+FFFD and a lone surrogate shows.
  const std::u16string text = lookup::FromUtf8(utf8);
  std::string json = "\"";
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char16_t unit = text[i];
    switch (unit) {
      case u'"':
        json += "\\\"";
        continue;
      case u'\\':
        json += "\\\\";
        continue;
      case u'\n':
        json += "\\n";
        continue;
      case u'\r':
        json += "\\r";
        continue;
      case u'\t':
        json += "\\t";
        continue;
    }
    if (unit < 0x20) {
      AppendEscape(json, unit);
    } else if (IsHighSurrogate(unit) && i + 1 < text.size() && IsLowSurrogate(text[i + 1])) {
      // Both halves must be converted together, since neither is a character alone. The extra step
      // of i keeps the low half from being escaped as a lone one.
      json += lookup::ToUtf8(std::u16string_view(text).substr(i, 2));
      ++i;
    } else if (IsSurrogate(unit)) {
      AppendEscape(json, unit);
    } else {
      json += lookup::ToUtf8(std::u16string_view(&text[i], 1));
    }
  }
  json += '"';
  return json;
}

}  // namespace ostrivel::cli
