// Decoding UTF-16 bytes that arrive in pieces into UTF-8 or code units.

#include "lookup/text/utf16_decoder.h"

#include <bit>
#include <cstdint>
#include <cstring>
#include <optional>

#include "lookup/text/utf16_units.h"
#include "lookup/text/utf8_units.h"

namespace ostrivel::lookup {
namespace {

// The four bytes of four ASCII units of UTF-16 at `bytes`, in order; none when any unit is beyond
// ASCII, or on a processor whose words are not little-endian, which the units are taken one by one.
template <bool kBigEndian>
std::optional<std::uint32_t> AsciiOfFourUnits(const unsigned char* bytes) {
  if constexpr (std::endian::native != std::endian::little) return std::nullopt;
  std::uint64_t word;
  std::memcpy(&word, bytes, 8);
  // Each unit's low byte first, as in a little-endian unit: turned by a byte, a big-endian unit's
  // low byte comes first, followed by the next unit's high byte, which checks the same.
  if constexpr (kBigEndian) word = word >> 8 | word << 56;
  if ((word & 0xFF80FF80FF80FF80ULL) != 0) return std::nullopt;
  word = (word | word >> 8) & 0x0000FFFF0000FFFFULL;
  word = (word | word >> 16) & 0x00000000FFFFFFFFULL;
  return static_cast<std::uint32_t>(word);
}

// Writes the UTF-8 of the units at `bytes` at `out`, pairs joined and lone surrogates in their
// three-byte form; gives the end of what was written. The byte order is fixed at compile time, so
// that the loop holds no test of it.
template <bool kBigEndian>
char* PutUtf8OfUnits(const unsigned char* bytes, std::size_t units, char* out) {
  auto unit = [&](std::size_t at) -> char32_t {
    return Utf16Unit(bytes[2 * at], bytes[2 * at + 1], kBigEndian);
  };
  for (std::size_t at = 0; at < units; ++at) {
    // Most text is ASCII: four units at a time, as long as they all are.
    while (at + 4 <= units) {
      const std::optional<std::uint32_t> ascii = AsciiOfFourUnits<kBigEndian>(bytes + 2 * at);
      if (!ascii) break;
      std::memcpy(out, &*ascii, 4);
      out += 4;
      at += 4;
    }
    if (at == units) break;
    char32_t code = unit(at);
    if (code < 0x80) {
      *out++ = static_cast<char>(code);
      continue;
    }
    if (IsHighSurrogate(code) && at + 1 < units && IsLowSurrogate(unit(at + 1))) {
      code = PairCode(code, unit(at + 1));
      ++at;
    }
    out += PutUtf8(out, code);
  }
  return out;
}

}  // namespace

bool Utf16Decoder::CompletesUnit(std::string_view& piece, char16_t& unit) {
  if (!hasOddByte_ || piece.empty()) return false;
  unit = Utf16Unit(oddByte_, static_cast<unsigned char>(piece.front()), bigEndian_);
  piece.remove_prefix(1);
  hasOddByte_ = false;
  return true;
}

void Utf16Decoder::KeepOddByte(std::string_view piece) {
  if (piece.size() % 2 == 0) return;
  hasOddByte_ = true;
  oddByte_ = static_cast<unsigned char>(piece.back());
}

std::size_t Utf16Decoder::PutUnit(char32_t unit, char* out) {
  std::size_t written = 0;
  if (high_ != 0) {
    const char32_t high = high_;
    high_ = 0;
    if (IsLowSurrogate(unit)) return PutUtf8(out, PairCode(high, unit));
    written = PutUtf8(out, high);
  }
  if (IsHighSurrogate(unit)) {
    high_ = unit;
    return written;
  }
  return written + PutUtf8(out + written, unit);
}

std::size_t Utf16Decoder::ToUtf8(std::string_view piece, char* out) {
  char* const start = out;
  char16_t first;
  if (CompletesUnit(piece, first)) out += PutUnit(first, out);
  KeepOddByte(piece);
  const auto* bytes = reinterpret_cast<const unsigned char*>(piece.data());
  auto unit = [&](std::size_t at) -> char32_t {
    return Utf16Unit(bytes[2 * at], bytes[2 * at + 1], bigEndian_);
  };
  std::size_t units = piece.size() / 2;
  // A waiting high surrogate pairs with the first unit, or is written lone before it, and waits on
  // when that unit is a high surrogate too.
  std::size_t at = 0;
  while (high_ != 0 && at < units) out += PutUnit(unit(at++), out);
  // The last unit may be the high half of a pair that the next piece completes.
  const bool highLast = at < units && IsHighSurrogate(unit(units - 1));
  if (highLast) --units;
  out = bigEndian_ ? PutUtf8OfUnits<true>(bytes + 2 * at, units - at, out)
                   : PutUtf8OfUnits<false>(bytes + 2 * at, units - at, out);
  if (highLast) high_ = unit(units);
  return static_cast<std::size_t>(out - start);
}

std::size_t Utf16Decoder::FinishUtf8(char* out) {
  hasOddByte_ = false;
  if (high_ == 0) return 0;
  const std::size_t written = PutUtf8(out, high_);
  high_ = 0;
  return written;
}

std::size_t Utf16Decoder::ToUnits(std::string_view piece, char16_t* out) {
  char16_t* const start = out;
  if (CompletesUnit(piece, *out)) ++out;
  KeepOddByte(piece);
  const auto* bytes = reinterpret_cast<const unsigned char*>(piece.data());
  for (std::size_t at = 0; at + 1 < piece.size(); at += 2) {
    *out++ = Utf16Unit(bytes[at], bytes[at + 1], bigEndian_);
  }
  return static_cast<std::size_t>(out - start);
}

}  // namespace ostrivel::lookup
