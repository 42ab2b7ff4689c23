// The system's own error texts that the messages under test include.

#pragma once

#include <cerrno>
#include <string>

#include "lookup/errors/system_error.h"

namespace ostrivel::lookup::testing {

// The error the system reports for a file that is not there: the tests of every folder expect its
// text, and it is the one number that differs between the systems.
#ifdef _WIN32
inline constexpr int kMissingFileError = 2;  // ERROR_FILE_NOT_FOUND
#else
inline constexpr int kMissingFileError = ENOENT;
#endif

// How the messages describe a missing file.
inline std::string MissingFileText() { return SystemErrorText(kMissingFileError); }

// How the messages describe a folder where a file was asked for.
inline std::string FolderText() { return SystemErrorText(FolderError()); }

}  // namespace ostrivel::lookup::testing
