// Which character parts the fields of a lender file: told anew for every file from its first two
// lines.

#pragma once

#include <string_view>

namespace ostrivel::lookup {

// The delimiter the loader chooses for a file whose first lines are these; '\0' for none. The
// candidates, in order, are , ; # tab | @ * - + &: the one whose count outside quotes is the same
// and highest in both lines, else the same with plain counts, else the highest plain count in
// either line; of equal counts the earlier candidate wins.
char DetectDelimiter(std::string_view firstLine, std::string_view secondLine);

}  // namespace ostrivel::lookup
