// The text of a UTF-16 lender file, decoded into UTF-8 as it is read.

#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "lookup/lender_file/lender_source.h"
#include "lookup/lender_file/utf16_reading.h"

namespace ostrivel::lookup {

// The UTF-8 text of the UTF-16 bytes of another source, decoded piece by piece as it is read: a
// source for reading on from where the last read ended, as a scan does; reading far back is slow.
class DecodedUtf16Source final : public LenderSource {
 public:
  // All the bytes of `raw` (after its byte-order mark).
  DecodedUtf16Source(std::unique_ptr<LenderSource> raw, bool bigEndian);

  std::uint64_t Size() const override { return decoded_.MostSize(); }
  std::size_t Read(std::uint64_t offset, char* out, std::size_t length) const override;
  void CheckUnchanged() const override { raw_.CheckUnchanged(); }
  std::string FileName() const override { return raw_.FileName(); }

  // The UTF-16 bytes decoded, and their byte order.
  const LenderSource& Raw() const { return raw_; }
  bool BigEndian() const { return bigEndian_; }

  // The text of the bytes from `rawBegin` up to `rawEnd` (both even) as a source of its own,
  // which reads and decodes them on its own, as a scan of that part of the text on another thread
  // does. It reads this source's bytes, which must outlive it.
  std::unique_ptr<DecodedUtf16Source> Part(std::uint64_t rawBegin, std::uint64_t rawEnd) const;

 private:
  DecodedUtf16Source(const LenderSource& raw, bool bigEndian, std::uint64_t rawBegin,
                     std::uint64_t rawEnd);

  std::unique_ptr<LenderSource> ownedRaw_;
  const LenderSource& raw_;  // ownedRaw_'s, or the whole's for a part
  bool bigEndian_;
  Utf16Reading decoded_;
};

}  // namespace ostrivel::lookup
