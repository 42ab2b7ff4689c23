#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>

#include "lookup/platform/input_file.h"
#include "lookup/platform/large_vector.h"

namespace ostrivel::lookup {

// A file's whole content, read into memory in one piece.
class FileBytes {
 public:
  // Reads the rest of the file from its current position. Throws EFOpenError, naming the full
  // path, when it cannot be read.
  static FileBytes Read(InputFile& file);

  std::string_view View() const { return {data_.data(), size_}; }

 private:
  LargeVector<char> data_;
  std::size_t size_ = 0;
};

enum class ByteOrderMark { None, Utf8, Utf16LittleEndian, Utf16BigEndian };

// The byte-order mark at the start of the bytes; FF FE 00 00 counts as UTF-16 little-endian.
ByteOrderMark ByteOrderMarkOf(std::string_view bytes);

// The number of bytes the mark takes.
std::size_t MarkLength(ByteOrderMark mark);

// The UTF-16 text of the bytes after a UTF-16 mark, two bytes to a code unit in the mark's byte
// order; an odd last byte is dropped. Nothing decodes from a single byte, which the system's
// decoder reports as a failure: EEncodingError.
std::u16string Utf16Text(std::string_view bytes, bool bigEndian);

}  // namespace ostrivel::lookup
