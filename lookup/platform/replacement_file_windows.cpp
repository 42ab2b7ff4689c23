// Replacement files on Windows.

#include <windows.h>

#include <algorithm>
#include <atomic>
#include <utility>

#include "lookup/errors/system_error.h"
#include "lookup/platform/replacement_file.h"
#include "lookup/text/wide_path.h"

namespace ostrivel::lookup {
namespace {

// Names differ within the process by the counter and between processes by the process id;
// CREATE_NEW turns away a name that is taken all the same.
std::string CandidateName(const std::string& target) {
  static std::atomic<unsigned> counter{0};
  const std::size_t separator = target.find_last_of("/\\");
  const std::size_t file = separator == std::string::npos ? 0 : separator + 1;
  return target.substr(0, file) + "." + target.substr(file) + ".new-" +
         std::to_string(GetCurrentProcessId()) + "-" + std::to_string(counter++);
}

HANDLE Handle(std::intptr_t handle) { return reinterpret_cast<HANDLE>(handle); }

// Seconds since 1970 as the system counts file times: 100-nanosecond steps since 1601.
FILETIME FileTimeOf(std::int64_t seconds) {
  constexpr std::int64_t kSecondsFrom1601To1970 = 11'644'473'600;
  const auto steps = static_cast<std::uint64_t>((seconds + kSecondsFrom1601To1970) * 10'000'000);
  return {static_cast<DWORD>(steps), static_cast<DWORD>(steps >> 32)};
}

}  // namespace

// The new file is written with no sharing: no other program sees it before it takes its name.
ReplacementFile::ReplacementFile(const std::string& target) : target_(target) {
  constexpr int kAttempts = 100;
  for (int attempt = 0; attempt < kAttempts; ++attempt) {
    path_ = CandidateName(target);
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
  if (handle_ != -1) CloseHandle(Handle(handle_));
  if (!path_.empty()) DeleteFileW(ToWide(path_).c_str());
}

bool ReplacementFile::Write(const char* data, std::size_t size) {
  while (size > 0) {
    const DWORD wanted = static_cast<DWORD>(std::min<std::size_t>(size, 1u << 30));
    DWORD count = 0;
    if (!WriteFile(Handle(handle_), data, wanted, &count, nullptr) || count == 0) return false;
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
  const bool synced = !sync || FlushFileBuffers(Handle(handle_));
  const bool closed = CloseHandle(Handle(std::exchange(handle_, -1)));
  return synced && closed;
}

bool ReplacementFile::Commit() {
  const bool renamed = MoveFileExW(ToWide(path_).c_str(), ToWide(target_).c_str(),
                                   MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH);
  const DWORD error = GetLastError();
  if (!renamed) DeleteFileW(ToWide(path_).c_str());
  path_.clear();
  SetLastError(error);
  return renamed;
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
  const HANDLE handle = CreateFileW(name.c_str(), GENERIC_WRITE, 0, nullptr, OPEN_EXISTING,
                                    FILE_ATTRIBUTE_NORMAL, nullptr);
  if (handle == INVALID_HANDLE_VALUE) return static_cast<int>(GetLastError());
  const bool disk = GetFileType(handle) == FILE_TYPE_DISK;
  CloseHandle(handle);
  return disk ? 0 : ERROR_ACCESS_DENIED;
}

}  // namespace ostrivel::lookup
