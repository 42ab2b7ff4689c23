// Replacement files on Windows.

#include <windows.h>

#include <algorithm>
#include <utility>

#include "lookup/errors/system_error.h"
#include "lookup/platform/file_calls.h"
#include "lookup/platform/file_names.h"
#include "lookup/platform/replacement_file.h"
#include "lookup/platform/temporary_files.h"
#include "lookup/text/wide_path.h"

namespace ostrivel::lookup {
namespace {

HANDLE Handle(std::intptr_t handle) { return reinterpret_cast<HANDLE>(handle); }

// The system's close gives the handle back whatever it reports.
bool CloseFile(HANDLE handle) {
  const bool closed = CloseHandle(handle);
  return !FileCallFails(FileCall::Close) && closed;
}

// Seconds since 1970 as the system counts file times: 100-nanosecond steps since 1601.
FILETIME FileTimeOf(std::int64_t seconds) {
  constexpr std::int64_t kSecondsFrom1601To1970 = 11'644'473'600;
  const auto steps = static_cast<std::uint64_t>((seconds + kSecondsFrom1601To1970) * 10'000'000);
  return {static_cast<DWORD>(steps), static_cast<DWORD>(steps >> 32)};
}

}  // namespace

// The new file is written with no sharing: no other program sees it before it takes its name.
// CREATE_NEW turns away a name that is taken all the same.
ReplacementFile::ReplacementFile(const std::string& target) : target_(target) {
  RemoveLeftTemporaries(target);
  constexpr int kAttempts = 100;
  for (int attempt = 0; attempt < kAttempts; ++attempt) {
    path_ = TemporaryName(target, TemporaryKind::New);
    if (FileCallFails(FileCall::Open)) break;
    const HANDLE handle = CreateFileW(ToWide(path_).c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                                      FILE_ATTRIBUTE_NORMAL, nullptr);
    if (handle != INVALID_HANDLE_VALUE) {
      handle_ = reinterpret_cast<std::intptr_t>(handle);
      return;
    }
    if (GetLastError() != ERROR_FILE_EXISTS) break;
  }
  path_.clear();  // never ours to remove
}

ReplacementFile::~ReplacementFile() {
  if (handle_ != -1) CloseFile(Handle(handle_));
  if (!path_.empty()) RemoveFile(path_);
}

bool ReplacementFile::Write(const char* data, std::size_t size) {
  while (size > 0) {
    const DWORD wanted = static_cast<DWORD>(std::min<std::size_t>(size, 1u << 30));
    DWORD count = 0;
    if (FileCallFails(FileCall::Write) ||
        !WriteFile(Handle(handle_), data, wanted, &count, nullptr) || count == 0) {
      return false;
    }
    data += count;
    size -= count;
  }
  return true;
}

void ReplacementFile::SetTimes(std::int64_t creation, std::int64_t access,
                               std::int64_t modification) {
  if (GetFileType(Handle(handle_)) != FILE_TYPE_DISK) return;
  const FILETIME created = FileTimeOf(creation);
  const FILETIME accessed = FileTimeOf(access);
  const FILETIME modified = FileTimeOf(modification);
  SetFileTime(Handle(handle_), &created, &accessed, &modified);
}

bool ReplacementFile::Close(bool sync) {
  const bool synced =
      !sync || (!FileCallFails(FileCall::Flush) && FlushFileBuffers(Handle(handle_)));
  const bool closed = CloseFile(Handle(std::exchange(handle_, -1)));
  return synced && closed;
}

// The file must be one this process may open for writing with no sharing: that fails for a folder,
// a read-only file, and a file that another program holds open, whatever that program lets others
// do, since the rename over it would fail too, or replace it under the other program's feet.
int ReplaceRefusal(const std::string& target) {
  const std::wstring name = ToWide(target);
  const DWORD attributes = GetFileAttributesW(name.c_str());
  if (attributes == INVALID_FILE_ATTRIBUTES) return 0;
  if ((attributes & FILE_ATTRIBUTE_DIRECTORY) != 0) return FolderError();
  // A read-only file is refused by its mark, which a process with every right would pass by.
  if ((attributes & FILE_ATTRIBUTE_READONLY) != 0) return ERROR_ACCESS_DENIED;
  if (FileCallFails(FileCall::Open)) return LastSystemError();
  const HANDLE handle = CreateFileW(name.c_str(), GENERIC_WRITE, 0, nullptr, OPEN_EXISTING,
                                    FILE_ATTRIBUTE_NORMAL, nullptr);
  if (handle == INVALID_HANDLE_VALUE) return static_cast<int>(GetLastError());
  const bool disk = GetFileType(handle) == FILE_TYPE_DISK;
  // Only looked at, never written: a failure to close it loses nothing.
  CloseFile(handle);
  return disk ? 0 : ERROR_ACCESS_DENIED;
}

}  // namespace ostrivel::lookup
