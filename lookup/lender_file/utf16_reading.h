// Decoding a UTF-16 lender file into UTF-8 a piece at a time, as the scan reads it.

#pragma once

#include <cstddef>
#include <cstdint>
#include <mutex>
#include <vector>

#include "lookup/platform/large_vector.h"
#include "lookup/text/utf16_decoder.h"

namespace ostrivel::lookup {

class LenderSource;

// The UTF-8 text of UTF-16 bytes (a lone surrogate in its three-byte form, an odd last byte
// dropped), decoded piece by piece as it is read and never held whole. Reading on from where the
// last read ended is cheap; reading further back decodes again from the start of a piece.
class Utf16Reading {
 public:
  // The bytes are those of `raw` (after its byte-order mark) from `rawBegin` up to `rawEnd`, both
  // even; `raw` must outlive this.
  Utf16Reading(const LenderSource& raw, bool bigEndian, std::uint64_t rawBegin,
               std::uint64_t rawEnd);

  // At most how many bytes the text has.
  std::uint64_t MostSize() const;

  // Reads up to `length` bytes of the text from `offset` into `out`; gives how many were read,
  // fewer only at the text's end.
  std::size_t Read(std::uint64_t offset, char* out, std::size_t length) const;

 private:
  // Decodes the piece after the one at hand; false at the end of the bytes.
  bool DecodeNext() const;
  // Starts again at the last piece that starts at or before the offset.
  void GoBackTo(std::uint64_t offset) const;

  // Where a piece starts, in the text and in the bytes, and what the decoder carries into it.
  struct PieceStart {
    std::uint64_t textAt;
    std::uint64_t rawAt;
    Utf16Decoder decoder;
  };

  const LenderSource& raw_;
  const std::uint64_t rawBegin_;
  const std::uint64_t rawEnd_;
  mutable std::mutex mutex_;
  mutable std::vector<PieceStart> pieces_;  // each piece decoded so far
  mutable Utf16Decoder decoder_;
  mutable ReadBuffer text_;            // the text of the piece at hand
  mutable std::uint64_t textAt_ = 0;   // where it starts in the text
  mutable std::uint64_t rawNext_ = 0;  // where the next piece starts in the bytes, from rawBegin_
  mutable ReadBuffer bytes_;
};

}  // namespace ostrivel::lookup
