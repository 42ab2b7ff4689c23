#include "lookup/platform/file_bytes.h"

#include "lookup/errors/errors.h"

namespace ostrivel::lookup {

FileBytes FileBytes::Read(InputFile& file) {
  // The size is a first guess: the file may grow or shrink while it is read, and some files
  // (pipes, /proc) report no size at all.
  FileBytes bytes;
  const std::int64_t size = file.CurrentStamp().size;
  std::size_t capacity = size > 0 ? static_cast<std::size_t>(size) + 1 : 65536;
  bytes.data_.resize(capacity);
  for (;;) {
    if (bytes.size_ == capacity) {
      capacity *= 2;
      bytes.data_.resize(capacity);
    }
    const std::size_t got = file.Read(bytes.data_.data() + bytes.size_, capacity - bytes.size_);
    if (got == 0) break;
    bytes.size_ += got;
  }
  return bytes;
}

std::u16string Utf16Text(std::string_view bytes, bool bigEndian) {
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

}  // namespace ostrivel::lookup
