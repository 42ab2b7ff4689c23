// Files open for reading on Windows, with the share modes the run asks for.

#include <windows.h>

#include <algorithm>
#include <utility>

#include "lookup/errors/errors.h"
#include "lookup/platform/file_calls.h"
#include "lookup/platform/full_path.h"
#include "lookup/platform/input_file.h"
#include "lookup/text/wide_path.h"

namespace ostrivel::lookup {
namespace {

HANDLE Handle(std::intptr_t handle) { return reinterpret_cast<HANDLE>(handle); }

// The end of a pipe's data shows as a broken pipe, the end of a file read at an offset as the end
// of the file: neither is a failure.
bool IsEnd(DWORD error) { return error == ERROR_BROKEN_PIPE || error == ERROR_HANDLE_EOF; }

// Reads up to `length` bytes, at the current position or at `offset` when one is given.
std::size_t ReadFrom(HANDLE handle, const std::uint64_t* offset, char* out, std::size_t length,
                     const std::string& fullPath) {
  std::size_t done = 0;
  while (done < length) {
    const DWORD wanted = static_cast<DWORD>(std::min<std::size_t>(length - done, 1u << 30));
    OVERLAPPED at{};
    if (offset != nullptr) {
      at.Offset = static_cast<DWORD>(*offset + done);
      at.OffsetHigh = static_cast<DWORD>((*offset + done) >> 32);
    }
    DWORD got = 0;
    if (FileCallFails(FileCall::Read) ||
        !ReadFile(handle, out + done, wanted, &got, offset != nullptr ? &at : nullptr)) {
      const DWORD error = GetLastError();
      if (IsEnd(error)) break;
      throw EFOpenError(fullPath, static_cast<int>(error));
    }
    if (got == 0) break;
    done += got;
  }
  return done;
}

}  // namespace

// A folder opens only with backup semantics, which are not asked for: it fails as access denied.
InputFile::InputFile(const std::string& fileName, Sharing sharing)
    : fullPath_(lookup::FullPath(fileName)) {
  const DWORD share =
      sharing == Sharing::Read ? FILE_SHARE_READ : FILE_SHARE_READ | FILE_SHARE_WRITE;
  const HANDLE handle = FileCallFails(FileCall::Open)
                            ? INVALID_HANDLE_VALUE
                            : CreateFileW(ToWide(fileName).c_str(), GENERIC_READ, share, nullptr,
                                          OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (handle == INVALID_HANDLE_VALUE)
    throw EFOpenError(fullPath_, static_cast<int>(GetLastError()));
  handle_ = reinterpret_cast<std::intptr_t>(handle);
}

// The system reads ahead on its own in a file read from start to end.
void InputFile::ReadAhead() const {}

InputFile::InputFile(InputFile&& other) noexcept
    : fullPath_(std::move(other.fullPath_)), handle_(std::exchange(other.handle_, -1)) {}

// Only read, so a failure to close loses nothing.
InputFile::~InputFile() {
  if (handle_ == -1) return;
  CloseHandle(Handle(handle_));
  FileCallFails(FileCall::Close);
}

bool InputFile::IsDisk() const { return GetFileType(Handle(handle_)) == FILE_TYPE_DISK; }

InputFile::Stamp InputFile::CurrentStamp() const {
  BY_HANDLE_FILE_INFORMATION information;
  if (!GetFileInformationByHandle(Handle(handle_), &information)) return {};
  const auto size = static_cast<std::int64_t>(
      static_cast<std::uint64_t>(information.nFileSizeHigh) << 32 | information.nFileSizeLow);
  const auto modified = static_cast<std::int64_t>(
      static_cast<std::uint64_t>(information.ftLastWriteTime.dwHighDateTime) << 32 |
      information.ftLastWriteTime.dwLowDateTime);
  return {size, modified};
}

std::size_t InputFile::Read(char* out, std::size_t length) {
  return ReadFrom(Handle(handle_), nullptr, out, length, fullPath_);
}

std::size_t InputFile::ReadAt(std::uint64_t offset, char* out, std::size_t length) const {
  return ReadFrom(Handle(handle_), &offset, out, length, fullPath_);
}

}  // namespace ostrivel::lookup
