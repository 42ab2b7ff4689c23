// The text of a UTF-16 lender file, decoded into UTF-8 as it is read.

#include "lookup/lender_file/decoded_utf16_source.h"

#include <utility>

namespace ostrivel::lookup {

// Serves a raw UTF-16 byte range as UTF-8 through decoded_; ownedRaw_, raw_ and decoded_ must stay
// declared in that order, as each is initialized from the one before.
DecodedUtf16Source::DecodedUtf16Source(std::unique_ptr<LenderSource> raw, bool bigEndian)
    : ownedRaw_(std::move(raw)),
      raw_(*ownedRaw_),
      bigEndian_(bigEndian),
      decoded_(raw_, bigEndian, 0, raw_.Size()) {}

// ownedRaw_ stays null here, so destroying a part leaves the raw source alone.
DecodedUtf16Source::DecodedUtf16Source(const LenderSource& raw, bool bigEndian,
                                       std::uint64_t rawBegin, std::uint64_t rawEnd)
    : raw_(raw), bigEndian_(bigEndian), decoded_(raw, bigEndian, rawBegin, rawEnd) {}

std::unique_ptr<DecodedUtf16Source> DecodedUtf16Source::Part(std::uint64_t rawBegin,
                                                             std::uint64_t rawEnd) const {
  // Plain new, because std::make_unique cannot call the private constructor.
  return std::unique_ptr<DecodedUtf16Source>(
      new DecodedUtf16Source(raw_, bigEndian_, rawBegin, rawEnd));
}

std::size_t DecodedUtf16Source::Read(std::uint64_t offset, char* out, std::size_t length) const {
  return decoded_.Read(offset, out, length);
}

}  // namespace ostrivel::lookup
