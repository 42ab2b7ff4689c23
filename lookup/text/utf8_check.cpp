// Checking UTF-8 text that arrives in pieces, as a file is read.

#include "lookup/text/utf8_check.h"

#include "lookup/text/utf8_units.h"
#include "lookup/text/utf_text.h"

namespace ostrivel::lookup {
namespace {

// Where the last character of the text starts, if the text ends before that character does;
// else the text's size. Only the lead byte is looked at: whether the character is well-formed is
// IsValidUtf8's to tell.
std::size_t WholeCharactersEnd(std::string_view text) {
  for (std::size_t back = 1; back <= 3 && back <= text.size(); ++back) {
    const auto byte = static_cast<unsigned char>(text[text.size() - back]);
    if (IsContinuation(byte)) continue;
    return Utf8Length(byte) > back ? text.size() - back : text.size();
  }
  return text.size();
}

}  // namespace

Utf8Check::Whole Utf8Check::Add(std::string_view piece) {
  completed_.clear();
  if (!carry_.empty()) {
    // The carried character is at most four bytes long; what follows it in those four bytes may
    // itself start a character the piece leaves unfinished, and goes back to the piece.
    const std::size_t held = carry_.size();
    carry_.append(piece.substr(0, 4 - held));
    const std::size_t cut = WholeCharactersEnd(carry_);
    if (cut == 0) return {};  // the piece, all taken, is too short to finish it
    completed_.assign(carry_, 0, cut);
    piece.remove_prefix(cut - held);
    carry_.clear();
    valid_ = valid_ && IsValidUtf8(completed_);
  }
  const std::size_t cut = WholeCharactersEnd(piece);
  valid_ = valid_ && IsValidUtf8(piece.substr(0, cut));
  carry_.assign(piece.substr(cut));
  return {completed_, piece.substr(0, cut)};
}

}  // namespace ostrivel::lookup
