// What every kind of lender file source does alike: reading a stretch of text, and telling that
// the file changed.

#include "lookup/lender_file/lender_source.h"

#include "lookup/errors/errors.h"

namespace ostrivel::lookup {

std::string_view LenderSource::Text(std::uint64_t offset, std::uint64_t length,
                                    ReadBuffer& scratch) const {
  scratch.resize(length);
  if (Read(offset, scratch.data(), length) != length) Changed();
  return std::string_view(scratch.data(), length);
}

void LenderSource::Changed() const {
  throw Exception("The lender file \"" + FileName() + "\" changed while it was being read");
}

}  // namespace ostrivel::lookup
