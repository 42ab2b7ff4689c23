// Where the lender file's text is read from: the interface its three kinds of source share.

#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "lookup/platform/large_vector.h"

namespace ostrivel::lookup {

// Where the lender file's text is read from after its first look: the file itself, kept open and
// read when a row is asked for (DiskFileSource), text held in memory (HeldTextSource), or the text
// of UTF-16 bytes decoded as it is read (DecodedUtf16Source). Keeping the file rather than a copy
// of it lets a table of any size stay far below the file's size in memory.
class LenderSource {
 public:
  LenderSource() = default;
  virtual ~LenderSource() = default;
  LenderSource(const LenderSource&) = delete;
  LenderSource& operator=(const LenderSource&) = delete;

  // The text's size; for decoded text, the most it can be, as reading tells its end.
  virtual std::uint64_t Size() const = 0;

  // Reads up to `length` bytes from `offset` into `out`; returns how many were read.
  virtual std::size_t Read(std::uint64_t offset, char* out, std::size_t length) const = 0;

  // The text from `offset`, `length` bytes, read into the scratch text unless the source holds
  // it. Throws when the file can no longer be read in full, as when it was cut short after the
  // load.
  virtual std::string_view Text(std::uint64_t offset, std::uint64_t length,
                                ReadBuffer& scratch) const;

  // Throws when the file is no longer as it was opened (its size or modification time changed):
  // rows read from it now would not be those its first look found.
  virtual void CheckUnchanged() const {}

  // Throws that the file changed while it was being read.
  [[noreturn]] void Changed() const;

  // The full name of the file read, for messages; none for text held in memory.
  virtual std::string FileName() const { return {}; }
};

}  // namespace ostrivel::lookup
