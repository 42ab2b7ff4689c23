// Decoding a UTF-16 lender file into UTF-8 a piece at a time, as the scan reads it.

#include "lookup/lender_file/utf16_reading.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>
#include <optional>

#include "lookup/lender_file/lender_source.h"
#include "lookup/text/utf16_units.h"

namespace ostrivel::lookup {
namespace {

constexpr std::size_t kPieceBytes = 2 << 20;

bool IsHigh(char32_t unit) { return unit >= 0xD800 && unit <= 0xDBFF; }
bool IsLow(char32_t unit) { return unit >= 0xDC00 && unit <= 0xDFFF; }

// Writes the UTF-8 form of the code point at `out`; gives the bytes written.
std::size_t PutUtf8(char* out, char32_t code) {
  if (code < 0x80) {
    out[0] = static_cast<char>(code);
    return 1;
  }
  if (code < 0x800) {
    out[0] = static_cast<char>(0xC0 | (code >> 6));
    out[1] = static_cast<char>(0x80 | (code & 0x3F));
    return 2;
  }
  if (code < 0x10000) {
    out[0] = static_cast<char>(0xE0 | (code >> 12));
    out[1] = static_cast<char>(0x80 | ((code >> 6) & 0x3F));
    out[2] = static_cast<char>(0x80 | (code & 0x3F));
    return 3;
  }
  out[0] = static_cast<char>(0xF0 | (code >> 18));
  out[1] = static_cast<char>(0x80 | ((code >> 12) & 0x3F));
  out[2] = static_cast<char>(0x80 | ((code >> 6) & 0x3F));
  out[3] = static_cast<char>(0x80 | (code & 0x3F));
  return 4;
}

// The four bytes of four ASCII units of UTF-16 at `bytes`, in order; none when any unit is beyond
// ASCII, or on a processor whose words are not little-endian, which the units are taken one by one.
std::optional<std::uint32_t> AsciiOfFourUnits(const unsigned char* bytes, bool bigEndian) {
  if constexpr (std::endian::native != std::endian::little) return std::nullopt;
  std::uint64_t word;
  std::memcpy(&word, bytes, 8);
  // Each unit's low byte first, as in a little-endian unit: turned by a byte, a big-endian unit's
  // low byte comes first, followed by the next unit's high byte, which checks the same.
  if (bigEndian) word = word >> 8 | word << 56;
  if ((word & 0xFF80FF80FF80FF80ULL) != 0) return std::nullopt;
  word = (word | word >> 8) & 0x0000FFFF0000FFFFULL;
  word = (word | word >> 16) & 0x00000000FFFFFFFFULL;
  return static_cast<std::uint32_t>(word);
}

}  // namespace

Utf16Reading::Utf16Reading(const LenderSource& raw, bool bigEndian, std::uint64_t rawBegin,
                           std::uint64_t rawEnd)
    : raw_(raw), bigEndian_(bigEndian), rawBegin_(rawBegin), rawEnd_(rawEnd) {
  pieces_.emplace_back(0, 0);
}

std::uint64_t Utf16Reading::MostSize() const { return (rawEnd_ - rawBegin_) / 2 * 3; }

bool Utf16Reading::DecodeNext() const {
  textAt_ += text_.size();
  text_.clear();
  bytes_.resize(kPieceBytes);
  const std::uint64_t left = rawEnd_ - std::min(rawEnd_, rawBegin_ + rawNext_);
  const std::size_t got =
      raw_.Read(rawBegin_ + rawNext_, bytes_.data(), std::min<std::uint64_t>(kPieceBytes, left));
  const bool last = got < kPieceBytes || got == left;
  std::size_t units = got / 2;
  const auto* bytes = reinterpret_cast<const unsigned char*>(bytes_.data());
  auto unit = [&](std::size_t at) -> char32_t {
    return Utf16Unit(bytes[2 * at], bytes[2 * at + 1], bigEndian_);
  };
  // A high surrogate at the end of a piece may have its low one at the start of the next.
  if (!last && units > 0 && IsHigh(unit(units - 1))) --units;
  if (units == 0) return false;
  if (pieces_.back().second < rawNext_) pieces_.emplace_back(textAt_, rawNext_);
  rawNext_ += 2 * units;

  text_.resize(3 * units);
  char* out = text_.data();
  for (std::size_t at = 0; at < units; ++at) {
    // Most text is ASCII: four units at a time, as long as they all are.
    while (at + 4 <= units) {
      const std::optional<std::uint32_t> ascii = AsciiOfFourUnits(bytes + 2 * at, bigEndian_);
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
    if (IsHigh(code) && at + 1 < units && IsLow(unit(at + 1))) {
      code = 0x10000 + ((code - 0xD800) << 10) + (unit(at + 1) - 0xDC00);
      ++at;
    }
    out += PutUtf8(out, code);
  }
  text_.resize(static_cast<std::size_t>(out - text_.data()));
  return true;
}

void Utf16Reading::GoBackTo(std::uint64_t offset) const {
  auto piece =
      std::upper_bound(pieces_.begin(), pieces_.end(), offset,
                       [](std::uint64_t at, const auto& start) { return at < start.first; });
  --piece;  // the first piece starts at 0
  textAt_ = piece->first;
  rawNext_ = piece->second;
  text_.clear();
}

std::size_t Utf16Reading::Read(std::uint64_t offset, char* out, std::size_t length) const {
  std::lock_guard lock(mutex_);
  if (offset < textAt_) GoBackTo(offset);
  std::size_t done = 0;
  while (done < length) {
    const std::uint64_t at = offset + done;
    if (at >= textAt_ + text_.size()) {
      if (!DecodeNext()) break;
      continue;
    }
    const std::size_t take = std::min<std::uint64_t>(length - done, textAt_ + text_.size() - at);
    std::memcpy(out + done, text_.data() + (at - textAt_), take);
    done += take;
  }
  return done;
}

}  // namespace ostrivel::lookup
