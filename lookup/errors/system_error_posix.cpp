// The system's error texts on POSIX systems, from the C library.

#include <cerrno>
#include <cstring>

#include "lookup/errors/system_error.h"

namespace ostrivel::lookup {

int LastSystemError() { return errno; }

void SetLastSystemError(int error) { errno = error; }

std::string SystemErrorText(int error) {
  std::string text = std::strerror(error);
  while (!text.empty() && std::strchr(" .\r\n", text.back()) != nullptr) text.pop_back();
  return text;
}

int FolderError() { return EISDIR; }

}  // namespace ostrivel::lookup
