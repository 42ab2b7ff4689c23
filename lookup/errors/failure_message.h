// The message a front end shows for a failure that reached it.

#pragma once

#include <exception>
#include <string>

namespace ostrivel::lookup {

// The message the error report shows for a failure, in UTF-8: for a failure that wraps others
// (std::nested_exception), that of the innermost one with a message; empty when none has one or
// the failure is no std::exception.
std::string FailureMessage(const std::exception_ptr& failure);

}  // namespace ostrivel::lookup
