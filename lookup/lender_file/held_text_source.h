// The lender file's text held in memory, as a file that cannot be read twice leaves it.

#pragma once

#include <cstdint>
#include <string>

#include "lookup/lender_file/lender_source.h"

namespace ostrivel::lookup {

// Text held in memory from `begin` on (after a byte-order mark): the text of a pipe or device,
// which cannot be read twice, or of a UTF-16 file decoded whole.
class HeldTextSource final : public LenderSource {
 public:
  explicit HeldTextSource(std::string text, std::size_t begin = 0);

  std::uint64_t Size() const override { return text_.size() - begin_; }
  std::size_t Read(std::uint64_t offset, char* out, std::size_t length) const override;
  std::string_view Text(std::uint64_t offset, std::uint64_t length,
                        ReadBuffer& scratch) const override;

 private:
  std::string text_;
  std::size_t begin_;
};

}  // namespace ostrivel::lookup
