// Checking UTF-8 text that arrives in pieces, as a file is read: a piece may end inside a
// character that the next one completes.

#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace ostrivel::lookup {

// Where the last character of the text starts, if the text ends before that character does;
// else the text's size. Only the lead byte is looked at: whether the character is well-formed is
// IsValidUtf8's to tell.
std::size_t WholeCharactersEnd(std::string_view text);

// Whether pieces of text, taken in order, are well-formed UTF-8 together.
class Utf8Check {
 public:
  void Add(std::string_view piece);

  // Whether all pieces so far are, and no character is left unfinished.
  bool Valid() const { return valid_ && carry_.empty(); }

 private:
  std::string carry_;  // the start of a character that the next piece completes
  bool valid_ = true;
};

}  // namespace ostrivel::lookup
