// Reading a lookup file into the text the list box takes: decoded by its mark, line breaks made
// CR LF, cut at the first U+0000.

#include "lookup/lookup_list/lookup_list_file.h"

#include <algorithm>
#include <cstdint>
#include <utility>

#include "lookup/errors/errors.h"
#include "lookup/platform/input_file.h"
#include "lookup/platform/large_vector.h"
#include "lookup/text/ansi_text.h"
#include "lookup/text/byte_order_mark.h"
#include "lookup/text/line_breaks.h"
#include "lookup/text/utf16_decoder.h"
#include "lookup/text/utf8_check.h"
#include "lookup/text/utf_text.h"

namespace ostrivel::lookup {
namespace {

// Decodes a lookup file's bytes piece by piece as they are read, into the list's text: the pieces
// are not gathered first, so the text is the only copy of the list, also when it comes from a
// pipe.
class ListDecoder {
 public:
  // `expectedBytes` is how many bytes are likely to come: room for their text is made at once.
  explicit ListDecoder(std::size_t expectedBytes) {
    text_.reserve(expectedBytes + expectedBytes / 4);
  }

  void Add(std::string_view bytes) {
    if (!markKnown_) {
      head_.append(bytes);
      if (head_.size() < 3) return;
      TakeHead();
      return;
    }
    Decode(bytes);
  }

  std::u16string Finish() {
    if (!markKnown_) TakeHead();
    if (mark_ == ByteOrderMark::Utf8 && !utf8_.Valid()) throw EEncodingError();
    if ((mark_ == ByteOrderMark::Utf16LittleEndian || mark_ == ByteOrderMark::Utf16BigEndian) &&
        bytesAfterMark_ == 1) {
      throw EEncodingError();  // nothing decodes from a single byte
    }
    if (pendingCr_) text_ += u'\n';
    return std::move(text_);
  }

 private:
  void TakeHead() {
    markKnown_ = true;
    mark_ = ByteOrderMarkOf(head_);
    utf16_ = Utf16Decoder(mark_ == ByteOrderMark::Utf16BigEndian);
    const std::string head = std::move(head_);
    Decode(std::string_view(head).substr(MarkLength(mark_)));
  }

  void Decode(std::string_view bytes) {
    bytesAfterMark_ += bytes.size();
    switch (mark_) {
      case ByteOrderMark::None:
        return DecodeAnsi(bytes);
      case ByteOrderMark::Utf8:
        return DecodeUtf8(bytes);
      case ByteOrderMark::Utf16LittleEndian:
      case ByteOrderMark::Utf16BigEndian:
        return DecodeUtf16(bytes);
    }
  }

  void DecodeAnsi(std::string_view bytes) {
    constexpr std::size_t kChunk = 4096;
    char16_t units[kChunk];
    for (std::size_t at = 0; at < bytes.size(); at += kChunk) {
      const std::size_t count = std::min(kChunk, bytes.size() - at);
      for (std::size_t i = 0; i < count; ++i) {
        units[i] = AnsiCharacter(static_cast<unsigned char>(bytes[at + i]));
      }
      PutAll(std::u16string_view(units, count));
    }
  }

  void DecodeUtf16(std::string_view bytes) {
    constexpr std::size_t kChunk = 4096;
    char16_t units[kChunk];
    // A chunk one unit short of the room: a byte left over before it begins one more.
    constexpr std::size_t kChunkBytes = 2 * (kChunk - 1);
    for (std::size_t at = 0; at < bytes.size(); at += kChunkBytes) {
      PutAll(std::u16string_view(units, utf16_.ToUnits(bytes.substr(at, kChunkBytes), units)));
    }
  }

  void DecodeUtf8(std::string_view bytes) {
    const Utf8Check::Whole whole = utf8_.Add(bytes);
    if (!utf8_.WholeValid()) throw EEncodingError();
    if (ended_) return;  // the rest must still decode
    PutAll(FromUtf8(whole.carried));
    PutAll(FromUtf8(whole.own));
  }

  // Takes the characters in: the text ends at the first U+0000, and every line break becomes
  // CR LF. A CR at the end of the characters waits for the next ones, which may start with its LF.
  void PutAll(std::u16string_view units) {
    if (ended_ || units.empty()) return;
    if (const std::size_t zero = units.find(u'\0'); zero != std::u16string_view::npos) {
      units = units.substr(0, zero);
      ended_ = true;
    }
    if (std::exchange(pendingCr_, false)) {
      text_ += u'\n';
      if (!units.empty() && units.front() == u'\n') units.remove_prefix(1);
    }
    for (std::size_t at = 0; at < units.size();) {
      std::size_t next;
      const std::size_t end = LineEnd(units, at, next);
      text_.append(units.substr(at, end - at));
      if (end == units.size()) break;
      if (next == units.size() && units.back() == u'\r' && !ended_) {
        text_ += u'\r';
        pendingCr_ = true;
        break;
      }
      text_ += u"\r\n";
      at = next;
    }
  }

  std::u16string text_;
  std::string head_;  // the first bytes, until there are enough to tell the mark
  bool markKnown_ = false;
  ByteOrderMark mark_ = ByteOrderMark::None;
  std::uint64_t bytesAfterMark_ = 0;
  Utf16Decoder utf16_{false};
  Utf8Check utf8_;
  bool pendingCr_ = false;
  bool ended_ = false;
};

}  // namespace

std::u16string LookupListText(std::string_view bytes) {
  ListDecoder decoder(bytes.size());
  decoder.Add(bytes);
  return decoder.Finish();
}

std::u16string LoadLookupListText(std::u16string_view fileName) {
  constexpr std::size_t kPiece = 1 << 20;
  InputFile file(ToUtf8(fileName), InputFile::Sharing::Read);
  const std::int64_t size = file.CurrentStamp().size;
  ListDecoder decoder(size > 0 ? static_cast<std::size_t>(size) : 0);
  ReadBuffer piece(kPiece);
  while (const std::size_t got = file.Read(piece.data(), kPiece)) {
    decoder.Add(std::string_view(piece.data(), got));
  }
  return decoder.Finish();
}

}  // namespace ostrivel::lookup
