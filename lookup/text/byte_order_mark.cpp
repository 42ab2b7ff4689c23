// How a file tells its encoding: by the byte-order mark it starts with.

#include "lookup/text/byte_order_mark.h"

#include "lookup/text/utf16_decoder.h"

namespace ostrivel::lookup {

// Compares the leading bytes with three fixed marks; input too short for a mark, such as EF BB
// alone, gives None, whose length of 0 means nothing to skip.
ByteOrderMark ByteOrderMarkOf(std::string_view bytes) {
  if (bytes.starts_with("\xEF\xBB\xBF")) return ByteOrderMark::Utf8;
  if (bytes.starts_with("\xFF\xFE")) return ByteOrderMark::Utf16LittleEndian;
  if (bytes.starts_with("\xFE\xFF")) return ByteOrderMark::Utf16BigEndian;
  return ByteOrderMark::None;
}

std::size_t MarkLength(ByteOrderMark mark) {
  switch (mark) {
    case ByteOrderMark::Utf8:
      return 3;
    case ByteOrderMark::Utf16LittleEndian:
    case ByteOrderMark::Utf16BigEndian:
      return 2;
    case ByteOrderMark::None:
      break;
  }
  return 0;
}

std::u16string Utf16Text(std::string_view bytes, bool bigEndian) {
  std::u16string text(bytes.size() / 2, u'\0');
  // A new decoder carries no byte in, so five bytes fill exactly the two units sized above; the
  // fifth is kept in the temporary and lost with it.
  Utf16Decoder(bigEndian).ToUnits(bytes, text.data());
  return text;
}

}  // namespace ostrivel::lookup
