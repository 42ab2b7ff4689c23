// The failures of file, text and table operations, by the names and messages the user sees.

#pragma once

#include <stdexcept>
#include <string>
#include <string_view>

namespace ostrivel::lookup {

// The failures of file, text and table operations. Each kind carries its fixed message text; the
// message is UTF-8. None is caught inside the lookup core: they reach the front end, which shows
// the message (the window's error box, the batch command's standard error).
class Exception : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// "Cannot open file \"%s\". %s": the full path and the system's description of the error, an
// error as LastSystemError gives it.
class EFOpenError : public Exception {
 public:
  EFOpenError(std::string_view fullPath, int error);
};

// "Cannot create file \"%s\". %s": the full path and the system's description of the error.
class EFCreateError : public Exception {
 public:
  EFCreateError(std::string_view fullPath, int error);
};

// A byte-order-marked file whose bytes do not decode.
class EEncodingError : public Exception {
 public:
  EEncodingError();
};

// "List index out of bounds (%d)".
class EListError : public Exception {
 public:
  explicit EListError(int index);
};

// The list box refuses a text larger than it can hold.
class EInvalidOperation : public Exception {
 public:
  EInvalidOperation();
};

// Writing a report file failed part-way (for instance, the disk is full).
class EWriteError : public Exception {
 public:
  EWriteError();
};

// The "File is empty" failure of a lender file that decodes to no line.
Exception FileIsEmpty();

// The message as the error report shows it: a "." is appended when the last character's code is
// above that of the full stop, so a message ending in a letter, a digit or a colon gets one.
std::string WithFullStop(std::string message);

}  // namespace ostrivel::lookup
