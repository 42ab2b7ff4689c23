// The error a failed file call leaves on Windows, as a failing disk or another program would.

#include <windows.h>

#include "lookup/platform/file_calls.h"

namespace ostrivel::lookup {

// A file is held by another program (a virus scanner, an editor) when it is opened, renamed or
// deleted; FAT, which has no links, calls a link an invalid function.
int FailureError(FileCall call) {
  switch (call) {
    case FileCall::Open:
      return ERROR_SHARING_VIOLATION;
    case FileCall::Read:
      return ERROR_READ_FAULT;
    case FileCall::Seek:
      return ERROR_SEEK;
    case FileCall::Write:
      return ERROR_DISK_FULL;
    case FileCall::Flush:
    case FileCall::Close:
      return ERROR_WRITE_FAULT;
    case FileCall::Link:
      return ERROR_INVALID_FUNCTION;
    case FileCall::Rename:
    case FileCall::Delete:
    case FileCall::Folder:
      return ERROR_ACCESS_DENIED;
  }
  return ERROR_ACCESS_DENIED;
}

}  // namespace ostrivel::lookup
