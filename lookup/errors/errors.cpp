// The failures of file, text and table operations, by the names and messages the user sees.

#include "lookup/errors/errors.h"

#include "lookup/errors/system_error.h"

namespace ostrivel::lookup {

// The path is quoted as it is passed, so a caller that wants a full one must complete it first.
// The system's text comes with its final periods removed, which leaves the message for
// WithFullStop to end.
EFOpenError::EFOpenError(std::string_view fullPath, int error)
    : Exception("Cannot open file \"" + std::string(fullPath) + "\". " + SystemErrorText(error)) {}

EFCreateError::EFCreateError(std::string_view fullPath, int error)
    : Exception("Cannot create file \"" + std::string(fullPath) + "\". " + SystemErrorText(error)) {
}

EEncodingError::EEncodingError()
    : Exception("No mapping for the Unicode character exists in the target multi-byte code page") {}

EListError::EListError(int index)
    : Exception("List index out of bounds (" + std::to_string(index) + ")") {}

EInvalidOperation::EInvalidOperation() : Exception("Text exceeds memo capacity") {}

EWriteError::EWriteError() : Exception("Stream write error") {}

Exception FileIsEmpty() { return Exception("File is empty"); }

std::string WithFullStop(std::string message) {
  // Without the cast, a byte of a multi-byte UTF-8 character would be negative where char is
  // signed, and a message ending in such a letter would get no period.
  if (!message.empty() && static_cast<unsigned char>(message.back()) > '.') message += '.';
  return message;
}

}  // namespace ostrivel::lookup
