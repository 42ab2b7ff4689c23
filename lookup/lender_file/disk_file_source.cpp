// The lender file's text read from the file on disk, kept open.

#include "lookup/lender_file/disk_file_source.h"

#include <algorithm>
#include <utility>

namespace ostrivel::lookup {

DiskFileSource::DiskFileSource(InputFile file, std::uint64_t begin, std::uint64_t end)
    : file_(std::move(file)), begin_(begin), end_(end), stamp_(file_.CurrentStamp()) {}

std::size_t DiskFileSource::Read(std::uint64_t offset, char* out, std::size_t length) const {
  if (offset >= Size()) return 0;
  length = static_cast<std::size_t>(std::min<std::uint64_t>(length, Size() - offset));
  return file_.ReadAt(begin_ + offset, out, length);
}

void DiskFileSource::CheckUnchanged() const {
  if (file_.CurrentStamp() != stamp_) Changed();
}

}  // namespace ostrivel::lookup
