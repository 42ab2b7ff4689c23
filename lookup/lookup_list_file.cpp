#include "lookup/lookup_list_file.h"

#include <algorithm>

#include "lookup/ansi_text.h"
#include "lookup/errors.h"
#include "lookup/file_bytes.h"
#include "lookup/large_vector.h"
#include "lookup/utf_text.h"

namespace ostrivel::lookup {
namespace {

std::u16string Decode(std::string_view bytes) {
  ByteOrderMark mark = ByteOrderMarkOf(bytes);
  bytes.remove_prefix(MarkLength(mark));
  switch (mark) {
    case ByteOrderMark::Utf8:
      if (!IsValidUtf8(bytes)) throw EEncodingError();
      return FromUtf8(bytes);
    case ByteOrderMark::Utf16LittleEndian:
      return Utf16Text(bytes, false);
    case ByteOrderMark::Utf16BigEndian:
      return Utf16Text(bytes, true);
    case ByteOrderMark::None:
      break;
  }
  return FromAnsi(bytes);
}

// The text up to its first U+0000, with every line break made CR LF. Most lists have none to
// change, and are only copied.
template <typename Text>
std::u16string WithCrLfBreaks(const Text& text, std::size_t length) {
  std::size_t lone = 0;
  for (std::size_t i = 0; i < length; ++i) {
    if (text[i] == '\r') {
      if (i + 1 < length && text[i + 1] == '\n') {
        ++i;
      } else {
        ++lone;
      }
    } else if (text[i] == '\n') {
      ++lone;
    }
  }
  std::u16string out;
  out.reserve(length + lone);
  PrefaultLarge(out.data(), (length + lone) * sizeof(char16_t));
  out.resize(length + lone);
  char16_t* next = out.data();
  for (std::size_t i = 0; i < length; ++i) {
    const auto unit = static_cast<char16_t>(text[i]);
    if ((unit == u'\r' && !(i + 1 < length && text[i + 1] == '\n')) || unit == u'\n') {
      if (unit == u'\n' && i > 0 && text[i - 1] == '\r') {
        *next++ = u'\n';  // the second half of a CR LF pair
      } else {
        *next++ = u'\r';
        *next++ = u'\n';
      }
    } else {
      *next++ = unit;
    }
  }
  return out;
}

}  // namespace

std::u16string LookupListText(std::string_view bytes) {
  if (ByteOrderMarkOf(bytes) == ByteOrderMark::None) {
    // One byte is one character: decode, cut and break the lines in one pass.
    struct AnsiText {
      std::string_view bytes;
      char16_t operator[](std::size_t i) const {
        return AnsiCharacter(static_cast<unsigned char>(bytes[i]));
      }
    } text{bytes};
    return WithCrLfBreaks(text, std::min(bytes.size(), bytes.find('\0')));
  }
  std::u16string text = Decode(bytes);
  return WithCrLfBreaks(text, std::min(text.size(), text.find(u'\0')));
}

std::u16string LoadLookupListText(std::u16string_view fileName) {
  InputFile file(ToUtf8(fileName), InputFile::Sharing::Read);
  FileBytes bytes = FileBytes::Read(file);
  return LookupListText(bytes.View());
}

}  // namespace ostrivel::lookup
