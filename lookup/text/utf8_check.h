// Checking UTF-8 text that arrives in pieces, as a file is read: a piece may end inside a
// character that the next one completes.

#pragma once

#include <string>
#include <string_view>

namespace ostrivel::lookup {

// Whether pieces of text, taken in order, are well-formed UTF-8 together.
class Utf8Check {
 public:
  // The whole characters that a piece completes, in order: those that began in the pieces before
  // it (held by the check, until the next Add) and then the piece's own.
  struct Whole {
    std::string_view carried;
    std::string_view own;
  };

  // Checks the piece; what it completes is checked with it, what it leaves unfinished waits.
  Whole Add(std::string_view piece);

  // Whether the whole characters of all pieces so far are well-formed.
  bool WholeValid() const { return valid_; }

  // Whether all pieces so far are, and no character is left unfinished.
  bool Valid() const { return valid_ && carry_.empty(); }

 private:
  std::string carry_;      // the start of a character that the next piece completes
  std::string completed_;  // the characters that the piece at hand completed
  bool valid_ = true;
};

}  // namespace ostrivel::lookup
