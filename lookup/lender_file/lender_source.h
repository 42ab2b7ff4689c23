// Where the lender file's text is read from: the file itself, or its text held in memory.

#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "lookup/lender_file/utf16_reading.h"
#include "lookup/platform/input_file.h"
#include "lookup/platform/large_vector.h"

namespace ostrivel::lookup {

// Where the lender table reads its text from after a load: the file itself, kept open and read
// when a cell is asked for, or text held in memory (a UTF-16 file, re-encoded). Keeping the file
// rather than a copy of it lets a table of any size stay far below the file's size in memory.
class LenderSource {
 public:
  // The disk file's bytes from `begin` to `end`.
  LenderSource(InputFile file, std::uint64_t begin, std::uint64_t end);
  explicit LenderSource(std::string text);
  // The UTF-8 text of the UTF-16 bytes of `raw` (after its byte-order mark), decoded piece by
  // piece as it is read: a source for reading on from where the last read ended, as a scan does.
  LenderSource(std::unique_ptr<LenderSource> raw, bool bigEndian);
  ~LenderSource();
  LenderSource(const LenderSource&) = delete;
  LenderSource& operator=(const LenderSource&) = delete;

  // The text's size; for decoded text, the most it can be, as reading tells its end.
  std::uint64_t Size() const { return decoded_ ? decoded_->MostSize() : end_ - begin_; }

  // Whether the text is decoded as it is read, so that reading far back is slow.
  bool Decodes() const { return decoded_ != nullptr; }

  // For a source that decodes: its UTF-16 bytes after the mark, their byte order, and the text of
  // the bytes from `rawBegin` up to `rawEnd` (both even) as a source of its own, which reads and
  // decodes them on its own, as a scan of that part of the text on another thread does.
  const LenderSource& Raw() const { return *raw_; }
  bool BigEndian() const { return bigEndian_; }
  std::unique_ptr<LenderSource> DecodedPart(std::uint64_t rawBegin, std::uint64_t rawEnd) const;

  // Leaves out the first bytes, a byte-order mark, from now on.
  void SkipMark(std::uint64_t length) { begin_ += length; }

  // The text from `offset`, `length` bytes. A file is read into the scratch text. Throws when the
  // file can no longer be read in full, as when it was cut short after the load.
  std::string_view Text(std::uint64_t offset, std::uint64_t length, ReadBuffer& scratch) const;

  // Reads up to `length` bytes from `offset` into `out`; returns how many were read.
  std::size_t Read(std::uint64_t offset, char* out, std::size_t length) const;

  // Throws when the file is no longer as it was opened (its size or modification time changed):
  // cells read from it now would not be those of the table that was loaded.
  void CheckUnchanged() const;

 private:
  LenderSource(const LenderSource& raw, bool bigEndian, std::uint64_t rawBegin,
               std::uint64_t rawEnd);
  [[noreturn]] void Changed() const;

  std::unique_ptr<LenderSource> ownedRaw_;
  const LenderSource* raw_ = nullptr;  // the UTF-16 bytes decoded, ownedRaw_'s or a whole's
  bool bigEndian_ = false;
  std::unique_ptr<Utf16Reading> decoded_;
  std::optional<InputFile> file_;
  std::string text_;
  std::uint64_t begin_ = 0;
  std::uint64_t end_ = 0;
  InputFile::Stamp stamp_;
};

}  // namespace ostrivel::lookup
