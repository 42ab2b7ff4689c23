// The message a front end shows for a failure that reached it, and a window's error report of it.

#pragma once

#include <exception>
#include <string>
#include <string_view>

namespace ostrivel::lookup {

// The message the error report shows for a failure, in UTF-8: for a failure that wraps others
// (std::nested_exception), that of the innermost one with a message; empty when none has one or
// the failure is no std::exception.
std::string FailureMessage(const std::exception_ptr& failure);

// The text of a window's error report (UTF-8): the failure's message as the system has always
// shown it, with a full stop added where it ends in a letter, digit or the like (WithFullStop);
// then, when there is a hint on what to do about it, a blank line and the hint.
std::string ErrorReportText(const std::exception_ptr& failure, std::string_view hint);

}  // namespace ostrivel::lookup
