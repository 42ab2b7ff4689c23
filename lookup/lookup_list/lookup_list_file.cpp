#include "lookup/lookup_list/lookup_list_file.h"

#include <algorithm>
#include <cstdint>
#include <utility>

#include "lookup/errors/errors.h"
#include "lookup/platform/file_bytes.h"
#include "lookup/platform/input_file.h"
#include "lookup/platform/large_vector.h"
#include "lookup/text/ansi_text.h"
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
    if (mark_ == ByteOrderMark::Utf8 && !carry_.empty()) throw EEncodingError();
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
        return DecodeUtf16(bytes, mark_ == ByteOrderMark::Utf16BigEndian);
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

  void DecodeUtf16(std::string_view bytes, bool bigEndian) {
    auto put = [&](unsigned char first, unsigned char second) {
      Put(static_cast<char16_t>(bigEndian ? first << 8 | second : second << 8 | first));
    };
    std::size_t at = 0;
    if (!carry_.empty() && !bytes.empty()) {
      put(static_cast<unsigned char>(carry_[0]), static_cast<unsigned char>(bytes[0]));
      carry_.clear();
      at = 1;
    }
    for (; at + 1 < bytes.size(); at += 2) {
      put(static_cast<unsigned char>(bytes[at]), static_cast<unsigned char>(bytes[at + 1]));
    }
    if (at < bytes.size()) carry_ = bytes.substr(at);  // an odd last byte, unless more follow
  }

  void DecodeUtf8(std::string_view bytes) {
    // A character cut by the end of the last piece is completed first.
    while (!carry_.empty() && !bytes.empty()) {
      carry_ += bytes.front();
      bytes.remove_prefix(1);
      if (CharacterEnd(carry_) == carry_.size()) {
        PutUtf8(carry_);
        carry_.clear();
      } else if (carry_.size() == 4) {
        throw EEncodingError();
      }
    }
    const std::size_t whole = CharacterEnd(bytes);
    PutUtf8(bytes.substr(0, whole));
    carry_.append(bytes.substr(whole));
  }

  // Where the last character of the bytes starts, if the bytes end before that character does.
  static std::size_t CharacterEnd(std::string_view bytes) {
    for (std::size_t back = 1; back <= 3 && back <= bytes.size(); ++back) {
      const auto byte = static_cast<unsigned char>(bytes[bytes.size() - back]);
      if ((byte & 0xC0) == 0x80) continue;
      const std::size_t length = byte >= 0xF0 ? 4 : byte >= 0xE0 ? 3 : byte >= 0xC0 ? 2 : 1;
      return length > back ? bytes.size() - back : bytes.size();
    }
    return bytes.size();
  }

  void PutUtf8(std::string_view bytes) {
    if (!IsValidUtf8(bytes)) throw EEncodingError();
    if (ended_) return;  // the rest must still decode
    PutAll(FromUtf8(bytes));
  }

  // Takes the characters as Put does, a stretch without line breaks and U+0000 at a time.
  void PutAll(std::u16string_view units) {
    auto plain = [](char16_t unit) { return unit != u'\0' && unit != u'\r' && unit != u'\n'; };
    while (!units.empty() && !ended_) {
      if (pendingCr_ || !plain(units.front())) {
        Put(units.front());
        units.remove_prefix(1);
        continue;
      }
      std::size_t stretch = 1;
      while (stretch < units.size() && plain(units[stretch])) ++stretch;
      text_.append(units.substr(0, stretch));
      units.remove_prefix(stretch);
    }
  }

  // Takes the next character: the text ends at the first U+0000, and every line break becomes
  // CR LF.
  void Put(char16_t unit) {
    if (ended_) return;
    if (unit == u'\0') {
      ended_ = true;
      return;
    }
    if (std::exchange(pendingCr_, false)) {
      text_ += u'\n';
      if (unit == u'\n') return;
    }
    if (unit == u'\r') {
      text_ += u'\r';
      pendingCr_ = true;
    } else if (unit == u'\n') {
      text_ += u"\r\n";
    } else {
      text_ += unit;
    }
  }

  std::u16string text_;
  std::string head_;  // the first bytes, until there are enough to tell the mark
  bool markKnown_ = false;
  ByteOrderMark mark_ = ByteOrderMark::None;
  std::uint64_t bytesAfterMark_ = 0;
  std::string carry_;  // the start of a character that the next piece completes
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
