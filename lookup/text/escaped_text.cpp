// A text from the files as a message or a warning shows it: on one line, whatever it holds.

#include "lookup/text/escaped_text.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>

#include "lookup/text/utf8_units.h"

namespace ostrivel::lookup {
namespace {

// The code of a whole sequence, or of its lead byte alone when it is cut short.
std::uint32_t CodeOf(std::string_view sequence) {
  const auto lead = static_cast<unsigned char>(sequence[0]);
  if (sequence.size() == 1) return lead;
  std::uint32_t code = lead & (0x7F >> sequence.size());
  for (std::size_t i = 1; i < sequence.size(); ++i) {
    code = (code << 6) | (static_cast<unsigned char>(sequence[i]) & 0x3F);
  }
  return code;
}

bool BreaksTheLine(std::uint32_t code) {
  return code < 0x20 || (code >= 0x7F && code <= 0x9F) || code == 0x2028 || code == 0x2029;
}

void PutEscaped(std::string& out, std::uint32_t code) {
  switch (code) {
    case '\t':
      out += "\\t";
      return;
    case '\r':
      out += "\\r";
      return;
    case '\n':
      out += "\\n";
      return;
  }
  char escape[8];
  std::snprintf(escape, sizeof escape, code < 0x80 ? "\\x%02X" : "\\u%04X", code);
  out += escape;
}

// Appends the text's first `mostCharacters` characters, escaped; whether the text had more.
bool PutCharacters(std::string& out, std::string_view text, std::size_t mostCharacters) {
  std::size_t characters = 0;
  for (std::size_t at = 0; at < text.size(); ++characters) {
    if (characters == mostCharacters) return true;
    const std::size_t length =
        std::min(Utf8Length(static_cast<unsigned char>(text[at])), text.size() - at);
    const std::string_view sequence = text.substr(at, length);
    const std::uint32_t code = CodeOf(sequence);
    if (BreaksTheLine(code)) {
      PutEscaped(out, code);
    } else {
      out += sequence;
    }
    at += length;
  }
  return false;
}

}  // namespace

std::string EscapedText(std::string_view utf8) {
  std::string escaped;
  escaped.reserve(utf8.size());
  PutCharacters(escaped, utf8, utf8.size());
  return escaped;
}

std::string QuotedOneLine(std::string_view utf8, std::size_t mostCharacters) {
  std::string quoted = "\"";
  if (PutCharacters(quoted, utf8, mostCharacters)) quoted += "...";
  return quoted + "\"";
}

}  // namespace ostrivel::lookup
