// The key-collision fingerprint of a parcel number or a key: its letters and digits alone, case
// ignored, by which a not-found number is matched with a row it was likely meant for.

#pragma once

#include <algorithm>
#include <array>
#include <string>
#include <string_view>

namespace ostrivel::lookup {

// A fingerprint is 8-bit (Windows-1252) text that keeps the letters and digits of the text it is
// taken of, in their order, each letter in lower case. Letters and digits are those of
// Windows-1252: the ASCII ones, and the code page's letters beyond ASCII (À to ÿ but × and ÷, Š,
// Œ, Ž, š, œ, ž, Ÿ, ƒ, ª, µ, º), so "Ä" and "ä" are one letter and "A" another. Everything else
// vanishes: blanks, tabs, the no-break space, punctuation, signs, control characters. A list's
// numbers are 8-bit text, so a key that keeps a character beyond the code page matches none of
// them: it has no fingerprint.

// The fingerprint of 8-bit text, appended to `print`.
void AppendAnsiFingerprint(std::string_view ansi, std::string& print);

// The fingerprint of UTF-8 text, appended to `print`; false when the text keeps a character
// beyond Windows-1252 (`print` is then left as it was).
bool AppendUtf8Fingerprint(std::string_view utf8, std::string& print);

// Takes fingerprints of keys that stand at the start of a row's text and run to its first
// delimiter or line break, as the first field of most rows does, byte by byte through one table.
class KeyFingerprinter {
 public:
  explicit KeyFingerprinter(char delimiter);

  // The fingerprint of the UTF-8 key at the start of `row`, written at `print`, which has room for
  // `room` bytes; gives its length, and the key's length in `keyLength`. Gives kSlow when the key
  // holds a byte beyond ASCII or is longer than `room`: AppendUtf8Fingerprint then tells.
  std::size_t Take(std::string_view row, char* print, std::size_t room,
                   std::size_t& keyLength) const {
    // One branch a byte, taken only at the key's end: every byte is written, and only the kept
    // ones move the end of the fingerprint on.
    const std::size_t limit = std::min(row.size(), room);
    std::size_t length = 0;
    std::size_t at = 0;
    for (; at < limit; ++at) {
      const unsigned char kind = table_[static_cast<unsigned char>(row[at])];
      if (kind < kVanishes) {
        if (kind == kEnd) break;
        return kSlow;
      }
      print[length] = static_cast<char>(kind);
      length += kind >= kKept;
    }
    if (at == room && at < row.size()) return kSlow;
    keyLength = at;
    return length;
  }

  // The length of the key at the start of `row`.
  std::size_t KeyLength(std::string_view row) const;

  static constexpr std::size_t kSlow = static_cast<std::size_t>(-1);

 private:
  // What a byte is in a key: it ends the key, needs the UTF-8 reading, vanishes, or is kept as
  // the table's value (a digit or a lower-case letter, all from '0' on).
  static constexpr unsigned char kEnd = 1, kBeyondAscii = 2, kVanishes = 3, kKept = '0';
  std::array<unsigned char, 256> table_{};
};

}  // namespace ostrivel::lookup
