// Checking UTF-8 text that arrives in pieces, as a file is read.

#include "lookup/text/utf8_check.h"

#include "lookup/text/utf_text.h"

namespace ostrivel::lookup {

std::size_t WholeCharactersEnd(std::string_view text) {
  for (std::size_t back = 1; back <= 3 && back <= text.size(); ++back) {
    const auto byte = static_cast<unsigned char>(text[text.size() - back]);
    if ((byte & 0xC0) == 0x80) continue;
    const std::size_t length = byte >= 0xF0 ? 4 : byte >= 0xE0 ? 3 : byte >= 0xC0 ? 2 : 1;
    return length > back ? text.size() - back : text.size();
  }
  return text.size();
}

void Utf8Check::Add(std::string_view piece) {
  if (!carry_.empty()) {
    const std::size_t held = carry_.size();
    carry_.append(piece.substr(0, 4 - held));
    // The carried character is now whole, or the piece, all taken, was too short to tell.
    const std::size_t cut = WholeCharactersEnd(carry_);
    if (cut == 0) return;
    valid_ = valid_ && IsValidUtf8(std::string_view(carry_).substr(0, cut));
    carry_.clear();
    // Bytes taken past the carried character belong to the piece again, where they may start a
    // character of their own.
    piece.remove_prefix(cut - held);
  }
  const std::size_t cut = WholeCharactersEnd(piece);
  valid_ = valid_ && IsValidUtf8(piece.substr(0, cut));
  carry_.append(piece.substr(cut));
}

}  // namespace ostrivel::lookup
