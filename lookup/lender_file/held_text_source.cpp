// The lender file's text held in memory, as a file that cannot be read twice leaves it.

#include "lookup/lender_file/held_text_source.h"

#include <algorithm>
#include <cstring>
#include <utility>

namespace ostrivel::lookup {

HeldTextSource::HeldTextSource(std::string text, std::size_t begin)
    : text_(std::move(text)), begin_(begin) {}

std::size_t HeldTextSource::Read(std::uint64_t offset, char* out, std::size_t length) const {
  if (offset >= Size()) return 0;
  length = static_cast<std::size_t>(std::min<std::uint64_t>(length, Size() - offset));
  std::memcpy(out, text_.data() + begin_ + offset, length);
  return length;
}

std::string_view HeldTextSource::Text(std::uint64_t offset, std::uint64_t length,
                                      ReadBuffer&) const {
  return std::string_view(text_).substr(begin_ + offset, length);
}

}  // namespace ostrivel::lookup
