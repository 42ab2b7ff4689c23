// The lender file's text read from the file on disk, kept open.

#pragma once

#include <cstdint>
#include <string>

#include "lookup/lender_file/lender_source.h"
#include "lookup/platform/input_file.h"

namespace ostrivel::lookup {

// A disk file's bytes from `begin` to `end`, read when asked for; a file whose size or
// modification time changed since it was opened fails the reads' checks.
class DiskFileSource final : public LenderSource {
 public:
  DiskFileSource(InputFile file, std::uint64_t begin, std::uint64_t end);

  std::uint64_t Size() const override { return end_ - begin_; }
  std::size_t Read(std::uint64_t offset, char* out, std::size_t length) const override;
  void CheckUnchanged() const override;
  std::string FileName() const override { return file_.FullPath(); }

 private:
  InputFile file_;
  std::uint64_t begin_;
  std::uint64_t end_;
  InputFile::Stamp stamp_;
};

}  // namespace ostrivel::lookup
