// The error a failed file call leaves on POSIX systems, as a failing disk would.

#include <cerrno>

#include "lookup/platform/file_calls.h"

namespace ostrivel::lookup {

int FailureError(FileCall call) {
  switch (call) {
    case FileCall::Write:
      return ENOSPC;
    case FileCall::Link:
      return EPERM;
    default:
      return EIO;
  }
}

}  // namespace ostrivel::lookup
