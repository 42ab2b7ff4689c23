// Decoding UTF-16 bytes that arrive in pieces, as a file is read: a piece may end inside a code
// unit, or between the two units of a pair, that the next piece completes.

#pragma once

#include <cstddef>
#include <string_view>

namespace ostrivel::lookup {

// UTF-16 bytes in one byte order, taken a piece at a time, as UTF-8 or as code units: a decoder
// gives one or the other throughout. A copy holds all a decoder carries from one piece to the next,
// so decoding can start again from a copy taken between two pieces.
class Utf16Decoder {
 public:
  explicit Utf16Decoder(bool bigEndian) : bigEndian_(bigEndian) {}

  // Room enough for the UTF-8 that a piece of `bytes` bytes gives, with all that is carried.
  static constexpr std::size_t MostUtf8Size(std::size_t bytes) { return 3 * (bytes / 2 + 2); }

  // Writes the UTF-8 of the next piece at `out`; gives the bytes written. A pair becomes its
  // character; a lone surrogate of either half keeps its three-byte form, so two texts give the
  // same bytes exactly when they hold the same code units. A high surrogate that ends the piece
  // waits for the next one, which may start with its low half.
  std::size_t ToUtf8(std::string_view piece, char* out);

  // Writes what waits at the end of the bytes at `out`, which has room for three bytes: a high
  // surrogate, lone; gives the bytes written. An odd last byte is dropped.
  std::size_t FinishUtf8(char* out);

  // Writes the code units of the next piece at `out`, which has room for (size + 1) / 2 units;
  // gives how many. An odd last byte is dropped unless a next piece completes its unit.
  std::size_t ToUnits(std::string_view piece, char16_t* out);

 private:
  // Whether the last piece ended inside a unit that the piece's first byte, taken off it, completes
  // into `unit`.
  bool CompletesUnit(std::string_view& piece, char16_t& unit);
  // Keeps the piece's last byte, if its size is odd, for the next piece to complete.
  void KeepOddByte(std::string_view piece);
  // Writes one unit at `out`, pairing it with a waiting high surrogate; gives the bytes written.
  std::size_t PutUnit(char32_t unit, char* out);

  bool bigEndian_;
  bool hasOddByte_ = false;
  unsigned char oddByte_ = 0;  // the first byte of a unit the next piece completes
  char32_t high_ = 0;          // a high surrogate that waits for its low half, or 0
};

}  // namespace ostrivel::lookup
