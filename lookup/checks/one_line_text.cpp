// A text from a file shown inside one line of a message.

#include "lookup/checks/one_line_text.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>

namespace ostrivel::lookup {
namespace {

// The length of the UTF-8 sequence a lead byte begins; a stray byte counts as one.
std::size_t SequenceLength(unsigned char lead) {
  if (lead >= 0xF0) return 4;
  if (lead >= 0xE0) return 3;
  if (lead >= 0xC0) return 2;
  return 1;
}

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

std::string Escaped(std::uint32_t code) {
  switch (code) {
    case '\t':
      return "\\t";
    case '\r':
      return "\\r";
    case '\n':
      return "\\n";
  }
  char escape[8];
  std::snprintf(escape, sizeof escape, code < 0x80 ? "\\x%02X" : "\\u%04X", code);
  return escape;
}

bool BreaksTheLine(std::uint32_t code) {
  return code < 0x20 || (code >= 0x7F && code <= 0x9F) || code == 0x2028 || code == 0x2029;
}

}  // namespace

std::string QuotedOneLine(std::string_view text, std::size_t mostCharacters) {
  std::string quoted = "\"";
  std::size_t characters = 0;
  for (std::size_t at = 0; at < text.size(); ++characters) {
    if (characters == mostCharacters) {
      quoted += "...";
      break;
    }
    const std::size_t length =
        std::min(SequenceLength(static_cast<unsigned char>(text[at])), text.size() - at);
    const std::string_view sequence = text.substr(at, length);
    const std::uint32_t code = CodeOf(sequence);
    quoted += BreaksTheLine(code) ? Escaped(code) : std::string(sequence);
    at += length;
  }
  return quoted + "\"";
}

}  // namespace ostrivel::lookup
