#include "lookup/lookup_list_file.h"

#include "lookup/ansi_text.h"
#include "lookup/errors.h"
#include "lookup/file_bytes.h"
#include "lookup/utf_text.h"

namespace ostrivel::lookup {
namespace {

std::u16string DecodeUtf16(std::string_view bytes, bool bigEndian) {
  // Nothing decodes from a single byte, which the system's decoder reports as a failure; a longer
  // odd remainder only loses its last byte.
  if (bytes.size() == 1) throw EEncodingError();
  std::u16string text(bytes.size() / 2, u'\0');
  for (std::size_t i = 0; i < text.size(); ++i) {
    auto first = static_cast<unsigned char>(bytes[2 * i]);
    auto second = static_cast<unsigned char>(bytes[2 * i + 1]);
    text[i] = bigEndian ? static_cast<char16_t>(first << 8 | second)
                        : static_cast<char16_t>(second << 8 | first);
  }
  return text;
}

std::u16string Decode(std::string_view bytes) {
  ByteOrderMark mark = ByteOrderMarkOf(bytes);
  bytes.remove_prefix(MarkLength(mark));
  switch (mark) {
    case ByteOrderMark::Utf8:
      if (!IsValidUtf8(bytes)) throw EEncodingError();
      return FromUtf8(bytes);
    case ByteOrderMark::Utf16LittleEndian:
      return DecodeUtf16(bytes, false);
    case ByteOrderMark::Utf16BigEndian:
      return DecodeUtf16(bytes, true);
    case ByteOrderMark::None:
      break;
  }
  return FromAnsi(bytes);
}

std::u16string WithCrLfBreaks(std::u16string_view text) {
  std::u16string out;
  out.reserve(text.size() + text.size() / 16);
  for (std::size_t i = 0; i < text.size(); ++i) {
    char16_t unit = text[i];
    if (unit == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n') {
      out += u"\r\n";
      ++i;
    } else if (unit == u'\r' || unit == u'\n') {
      out += u"\r\n";
    } else {
      out += unit;
    }
  }
  return out;
}

}  // namespace

std::u16string LookupListText(std::string_view bytes) {
  std::u16string text = Decode(bytes);
  std::u16string_view kept = text;
  kept = kept.substr(0, kept.find(u'\0'));
  return WithCrLfBreaks(kept);
}

std::u16string LoadLookupListText(std::u16string_view fileName) {
  FileBytes bytes = FileBytes::Read(ToUtf8(fileName));
  return LookupListText(bytes.View());
}

}  // namespace ostrivel::lookup
