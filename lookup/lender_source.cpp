/*
 * Gives out a lender file's bytes by offset, from an open descriptor, from a string in memory, or
 * as UTF-8 decoded from another source it owns. Read turns to the decoder first and takes a
 * negative descriptor to mean text in memory; Text builds on Read where it has no string to point
 * into. The size and time noted when a descriptor is taken over are what CheckUnchanged later
 * compares with, and a decoding source leaves that check to its raw one.
 */
#include "lookup/lender_source.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "lookup/errors.h"

namespace ostrivel::lookup {

namespace {

// If fstat fails, both values stay as the caller set them.
void StatusOf(int fd, std::int64_t& size, std::int64_t& modified) {
  struct stat status {};
  if (::fstat(fd, &status) == 0) {
    size = status.st_size;
    modified = status.st_mtim.tv_sec * 1'000'000'000LL + status.st_mtim.tv_nsec;
  }
}

}  // namespace

// Takes over the descriptor, which the destructor closes.
LenderSource::LenderSource(int fileDescriptor, std::string fullPath, std::uint64_t begin,
                           std::uint64_t end)
    : fd_(fileDescriptor), fullPath_(std::move(fullPath)), begin_(begin), end_(end) {
  StatusOf(fd_, fileSize_, modified_);
}

void LenderSource::CheckUnchanged() const {
  if (raw_) return raw_->CheckUnchanged();
  if (fd_ < 0) return;
  std::int64_t size = -1, modified = -1;
  StatusOf(fd_, size, modified);
  if (size != fileSize_ || modified != modified_) Changed();
}

void LenderSource::Changed() const {
  // This call throws, so the message names the raw source's path.
  if (raw_) raw_->Changed();
  throw Exception("The lender file \"" + fullPath_ + "\" changed while it was being read");
}

LenderSource::LenderSource(std::string text) : text_(std::move(text)), end_(text_.size()) {}

LenderSource::LenderSource(std::unique_ptr<LenderSource> raw, bool bigEndian)
    : raw_(std::move(raw)), decoded_(std::make_unique<Utf16Reading>(*raw_, bigEndian)) {}

LenderSource::~LenderSource() {
  if (fd_ >= 0) ::close(fd_);
}

std::size_t LenderSource::Read(std::uint64_t offset, char* out, std::size_t length) const {
  if (decoded_) return decoded_->Read(offset, out, length);
  if (offset >= Size()) return 0;
  // With 100 bytes in all, a read of 64 at offset 90 is cut to 10.
  length = static_cast<std::size_t>(std::min<std::uint64_t>(length, Size() - offset));
  if (fd_ < 0) {
    std::memcpy(out, text_.data() + begin_ + offset, length);
    return length;
  }
  std::size_t done = 0;
  while (done < length) {
    ssize_t got =
        ::pread(fd_, out + done, length - done, static_cast<off_t>(begin_ + offset + done));
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) throw EFOpenError(fullPath_, errno);
    // The file ended sooner than its range says; the short count makes Text report a change.
    if (got == 0) break;
    done += static_cast<std::size_t>(got);
  }
  return done;
}

std::string_view LenderSource::Text(std::uint64_t offset, std::uint64_t length,
                                    ReadBuffer& scratch) const {
  // This view points into the source's own string and leaves scratch unused; the one below lasts
  // only until scratch changes.
  if (fd_ < 0 && !decoded_) return std::string_view(text_).substr(begin_ + offset, length);
  scratch.resize(length);
  if (Read(offset, scratch.data(), length) != length) Changed();
  return std::string_view(scratch.data(), length);
}

}  // namespace ostrivel::lookup
