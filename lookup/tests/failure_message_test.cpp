// The message a front end shows for a failure, wrapped or not.

#include "lookup/errors/failure_message.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace ostrivel::lookup {
namespace {

TEST(FailureMessageTest, InnermostWrappedFailureWithAMessageWins) {
  std::exception_ptr failure;
  try {
    try {
      try {
        throw std::runtime_error("");
      } catch (...) {
        std::throw_with_nested(std::runtime_error("Middle"));
      }
    } catch (...) {
      std::throw_with_nested(std::runtime_error("Outer"));
    }
  } catch (...) {
    failure = std::current_exception();
  }
  EXPECT_EQ(FailureMessage(failure), "Middle");
}

// The error report's text keeps the message as it has always been shown and puts a hint below it,
// after a blank line; with no hint, nothing is added.
TEST(ErrorReportTextTest, HintComesBelowTheMessageAfterABlankLine) {
  const struct {
    const char* message;
    const char* hint;
    const char* text;
  } cases[] = {
      {"List index out of bounds (-1)", "", "List index out of bounds (-1)"},
      {"List index out of bounds (-1)", "The file has no \"owner\" column.",
       "List index out of bounds (-1)\n\nThe file has no \"owner\" column."},
      {"File is empty", "", "File is empty."},
      {"File is empty", "Choose the lender file.", "File is empty.\n\nChoose the lender file."},
  };
  for (const auto& each : cases) {
    SCOPED_TRACE(each.message + std::string(" / ") + each.hint);
    const auto failure = std::make_exception_ptr(std::runtime_error(each.message));
    EXPECT_EQ(ErrorReportText(failure, each.hint), each.text);
  }
}

}  // namespace
}  // namespace ostrivel::lookup
