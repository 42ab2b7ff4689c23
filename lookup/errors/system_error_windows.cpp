// The system's error texts on Windows, from the system's message table.

#include <windows.h>

#include <cstring>

#include "lookup/errors/system_error.h"
#include "lookup/text/wide_path.h"

namespace ostrivel::lookup {

int LastSystemError() { return static_cast<int>(GetLastError()); }

void SetLastSystemError(int error) { SetLastError(static_cast<DWORD>(error)); }

std::string SystemErrorText(int error) {
  wchar_t* buffer = nullptr;
  const DWORD length = FormatMessageW(
      FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
      nullptr, static_cast<DWORD>(error), 0, reinterpret_cast<wchar_t*>(&buffer), 0, nullptr);
  // An error the system has no text for is still named, by its number.
  std::string text = length == 0 ? "System error " + std::to_string(static_cast<DWORD>(error))
                                 : FromWide(std::wstring_view(buffer, length));
  LocalFree(buffer);
  while (!text.empty() && std::strchr(" .\r\n", text.back()) != nullptr) text.pop_back();
  return text;
}

int FolderError() { return ERROR_ACCESS_DENIED; }

}  // namespace ostrivel::lookup
