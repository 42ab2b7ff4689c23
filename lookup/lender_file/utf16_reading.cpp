// Decoding a UTF-16 lender file into UTF-8 a piece at a time, as the scan reads it.

#include "lookup/lender_file/utf16_reading.h"

#include <algorithm>
#include <cstring>
#include <string_view>

#include "lookup/lender_file/lender_source.h"

namespace ostrivel::lookup {
namespace {

constexpr std::size_t kPieceBytes = 2 << 20;

}  // namespace

Utf16Reading::Utf16Reading(const LenderSource& raw, bool bigEndian, std::uint64_t rawBegin,
                           std::uint64_t rawEnd)
    : raw_(raw), rawBegin_(rawBegin), rawEnd_(rawEnd), decoder_(bigEndian) {
  // With this entry at offset 0, GoBackTo finds a piece for whatever offset it is given.
  pieces_.push_back({0, 0, decoder_});
}

// A two-byte unit gives at most three UTF-8 bytes, and a surrogate pair four for its four: 10
// bytes give at most 15.
std::uint64_t Utf16Reading::MostSize() const { return (rawEnd_ - rawBegin_) / 2 * 3; }

bool Utf16Reading::DecodeNext() const {
  textAt_ += text_.size();
  text_.clear();
  bytes_.resize(kPieceBytes);
  // The inner min keeps the difference from wrapping below zero.
  const std::uint64_t left = rawEnd_ - std::min(rawEnd_, rawBegin_ + rawNext_);
  const std::size_t got =
      raw_.Read(rawBegin_ + rawNext_, bytes_.data(), std::min<std::uint64_t>(kPieceBytes, left));
  // The second test catches a range that ends exactly where a full piece does.
  const bool last = got < kPieceBytes || got == left;
  // Pieces decoded again after going back are listed already, so the list stays sorted for
  // GoBackTo. The decoder is copied before it takes this piece's bytes, with what it carries over
  // from the piece before.
  if (pieces_.back().rawAt < rawNext_) pieces_.push_back({textAt_, rawNext_, decoder_});
  rawNext_ += got;
  text_.resize(Utf16Decoder::MostUtf8Size(got));
  std::size_t size = decoder_.ToUtf8(std::string_view(bytes_.data(), got), text_.data());
  if (last) size += decoder_.FinishUtf8(text_.data() + size);
  text_.resize(size);
  return size > 0;
}

// With pieces at 0, 100 and 200, offset 150 finds the one at 200 and steps back to 100. Clearing
// the text makes DecodeNext add nothing to textAt_.
void Utf16Reading::GoBackTo(std::uint64_t offset) const {
  auto piece =
      std::upper_bound(pieces_.begin(), pieces_.end(), offset,
                       [](std::uint64_t at, const PieceStart& start) { return at < start.textAt; });
  --piece;  // the first piece starts at 0
  textAt_ = piece->textAt;
  rawNext_ = piece->rawAt;
  decoder_ = piece->decoder;
  text_.clear();
}

std::size_t Utf16Reading::Read(std::uint64_t offset, char* out, std::size_t length) const {
  std::lock_guard lock(mutex_);
  // An offset further on needs no jump: the loop decodes and drops the pieces before it.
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
