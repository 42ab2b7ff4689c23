// The message a front end shows for a failure that reached it, and a window's error report of it.

#include "lookup/errors/failure_message.h"

#include "lookup/errors/errors.h"

namespace ostrivel::lookup {

std::string FailureMessage(const std::exception_ptr& failure) {
  std::string message;
  std::exception_ptr current = failure;
  while (current) {
    std::exception_ptr inner;
    try {
      std::rethrow_exception(current);
    } catch (const std::exception& e) {
      if (*e.what() != '\0') message = e.what();
      try {
        std::rethrow_if_nested(e);
      } catch (...) {
        inner = std::current_exception();
      }
    } catch (...) {
      // Not a std::exception: it carries no message and wraps nothing.
    }
    current = inner;
  }
  return message;
}

std::string ErrorReportText(const std::exception_ptr& failure, std::string_view hint) {
  std::string text = WithFullStop(FailureMessage(failure));
  if (!hint.empty()) text.append("\n\n").append(hint);
  return text;
}

}  // namespace ostrivel::lookup
