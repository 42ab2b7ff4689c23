// The ZIP lender file open for reading on Windows, shared with readers only, and known by its
// volume and file index.

#include <windows.h>

#include <algorithm>
#include <cstdio>

#include "lookup/platform/archive_file.h"
#include "lookup/platform/file_calls.h"
#include "lookup/text/wide_path.h"

namespace ostrivel::lookup {
namespace {

HANDLE Handle(std::intptr_t handle) { return reinterpret_cast<HANDLE>(handle); }

}  // namespace

// Others may only read the archive while it is open here, so no program changes it under the
// reader, and an entry of the archive's own name cannot be written over it.
std::unique_ptr<ArchiveFile> ArchiveFile::Open(std::string_view fileName) {
  const HANDLE handle = FileCallFails(FileCall::Open)
                            ? INVALID_HANDLE_VALUE
                            : CreateFileW(ToWide(fileName).c_str(), GENERIC_READ, FILE_SHARE_READ,
                                          nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (handle == INVALID_HANDLE_VALUE) return nullptr;
  BY_HANDLE_FILE_INFORMATION information;
  if (GetFileType(handle) != FILE_TYPE_DISK || !GetFileInformationByHandle(handle, &information)) {
    CloseHandle(handle);
    return nullptr;
  }
  const FileIdentity identity{
      information.dwVolumeSerialNumber,
      static_cast<std::uint64_t>(information.nFileIndexHigh) << 32 | information.nFileIndexLow};
  return std::unique_ptr<ArchiveFile>(
      new ArchiveFile(reinterpret_cast<std::intptr_t>(handle), identity));
}

ArchiveFile::ArchiveFile(std::intptr_t handle, FileIdentity identity)
    : handle_(handle), identity_(identity) {}

// Only read, so a failure to close loses nothing.
ArchiveFile::~ArchiveFile() {
  CloseHandle(Handle(handle_));
  FileCallFails(FileCall::Close);
}

std::size_t ArchiveFile::Read(void* buffer, std::size_t size) {
  std::size_t done = 0;
  while (done < size) {
    const DWORD wanted = static_cast<DWORD>(std::min<std::size_t>(size - done, 1u << 30));
    DWORD count = 0;
    if (FileCallFails(FileCall::Read) ||
        !ReadFile(Handle(handle_), static_cast<char*>(buffer) + done, wanted, &count, nullptr) ||
        count == 0) {
      break;
    }
    done += count;
  }
  lastReadShort_ = done < size;
  return done;
}

bool ArchiveFile::Seek(std::int64_t offset, int whence) {
  const DWORD method = whence == SEEK_SET   ? FILE_BEGIN
                       : whence == SEEK_CUR ? FILE_CURRENT
                                            : FILE_END;
  LARGE_INTEGER distance;
  distance.QuadPart = offset;
  return !FileCallFails(FileCall::Seek) &&
         SetFilePointerEx(Handle(handle_), distance, nullptr, method);
}

std::int64_t ArchiveFile::Position() const {
  LARGE_INTEGER none{}, position{};
  if (FileCallFails(FileCall::Seek) ||
      !SetFilePointerEx(Handle(handle_), none, &position, FILE_CURRENT)) {
    return -1;
  }
  return position.QuadPart;
}

}  // namespace ostrivel::lookup
