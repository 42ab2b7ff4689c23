/*
 * Composes the text of each failure as it is constructed, so a handler needs nothing but what().
 * The open and create failures join fixed wording, a path and an errno value that SystemErrorText
 * puts into words. FullPath can complete such a path beforehand, and WithFullStop ends a finished
 * message with a period where its last character calls for one.
 */
#include "lookup/errors.h"

#include <cstring>
#include <filesystem>

namespace ostrivel::lookup {

EFOpenError::EFOpenError(std::string_view fullPath, int errorNumber)
    : Exception("Cannot open file \"" + std::string(fullPath) + "\". " +
                SystemErrorText(errorNumber)) {}

EFCreateError::EFCreateError(std::string_view fullPath, int errorNumber)
    : Exception("Cannot create file \"" + std::string(fullPath) + "\". " +
                SystemErrorText(errorNumber)) {}

EEncodingError::EEncodingError()
    : Exception("No mapping for the Unicode character exists in the target multi-byte code page") {}

EListError::EListError(int index)
    : Exception("List index out of bounds (" + std::to_string(index) + ")") {}

EInvalidOperation::EInvalidOperation() : Exception("Text exceeds memo capacity") {}

EWriteError::EWriteError() : Exception("Stream write error") {}

Exception FileIsEmpty() { return Exception("File is empty"); }

std::string SystemErrorText(int errorNumber) {
  // Copied at once, because strerror may reuse its buffer on a later call.
  std::string text = std::strerror(errorNumber);
  while (!text.empty() && std::strchr(" .\r\n", text.back()) != nullptr) text.pop_back();
  return text;
}

std::string FullPath(std::string_view fileName) {
  std::error_code error;
  std::filesystem::path path = std::filesystem::absolute(std::filesystem::path(fileName), error);
  if (error) return std::string(fileName);
  // Resolved on the text alone, without following links: "/data/old/../a.csv" becomes
  // "/data/a.csv".
  return path.lexically_normal().string();
}

std::string WithFullStop(std::string message) {
  if (!message.empty() && static_cast<unsigned char>(message.back()) > '.') message += '.';
  return message;
}

}  // namespace ostrivel::lookup
