// Where the lender file's text is read from: the file itself, or its text held in memory.

#include "lookup/lender_file/lender_source.h"

#include <algorithm>
#include <cstring>

#include "lookup/errors/errors.h"

namespace ostrivel::lookup {

LenderSource::LenderSource(InputFile file, std::uint64_t begin, std::uint64_t end)
    : file_(std::move(file)), begin_(begin), end_(end), stamp_(file_->CurrentStamp()) {}

void LenderSource::CheckUnchanged() const {
  if (raw_) return raw_->CheckUnchanged();
  if (file_ && file_->CurrentStamp() != stamp_) Changed();
}

void LenderSource::Changed() const {
  if (raw_) raw_->Changed();
  throw Exception("The lender file \"" + (file_ ? file_->FullPath() : std::string()) +
                  "\" changed while it was being read");
}

LenderSource::LenderSource(std::string text) : text_(std::move(text)), end_(text_.size()) {}

LenderSource::LenderSource(std::unique_ptr<LenderSource> raw, bool bigEndian)
    : ownedRaw_(std::move(raw)),
      raw_(ownedRaw_.get()),
      bigEndian_(bigEndian),
      decoded_(std::make_unique<Utf16Reading>(*raw_, bigEndian, 0, raw_->Size())) {}

LenderSource::LenderSource(const LenderSource& raw, bool bigEndian, std::uint64_t rawBegin,
                           std::uint64_t rawEnd)
    : raw_(&raw),
      bigEndian_(bigEndian),
      decoded_(std::make_unique<Utf16Reading>(raw, bigEndian, rawBegin, rawEnd)) {}

std::unique_ptr<LenderSource> LenderSource::DecodedPart(std::uint64_t rawBegin,
                                                        std::uint64_t rawEnd) const {
  return std::unique_ptr<LenderSource>(new LenderSource(*raw_, bigEndian_, rawBegin, rawEnd));
}

LenderSource::~LenderSource() = default;

std::size_t LenderSource::Read(std::uint64_t offset, char* out, std::size_t length) const {
  if (decoded_) return decoded_->Read(offset, out, length);
  if (offset >= Size()) return 0;
  length = static_cast<std::size_t>(std::min<std::uint64_t>(length, Size() - offset));
  if (!file_) {
    std::memcpy(out, text_.data() + begin_ + offset, length);
    return length;
  }
  return file_->ReadAt(begin_ + offset, out, length);
}

std::string_view LenderSource::Text(std::uint64_t offset, std::uint64_t length,
                                    ReadBuffer& scratch) const {
  if (!file_ && !decoded_) return std::string_view(text_).substr(begin_ + offset, length);
  scratch.resize(length);
  if (Read(offset, scratch.data(), length) != length) Changed();
  return std::string_view(scratch.data(), length);
}

}  // namespace ostrivel::lookup
