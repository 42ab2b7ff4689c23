// What the first look at a lender file finds of how its text is read: the description every scan
// of the file takes, so that no scan guesses.

#pragma once

namespace ostrivel::lookup {

struct LenderDialect {
  // Whether the text is Windows-1252, as in a file without a byte-order mark, rather than UTF-8.
  bool ansi = false;
  // Whether all of the text is to be checked to decode as UTF-8, as a file marked UTF-8 must.
  bool utf8Marked = false;
  // The delimiter found from the first two rows, or '\0' when lines are not split.
  char delimiter = '\0';
};

}  // namespace ostrivel::lookup
