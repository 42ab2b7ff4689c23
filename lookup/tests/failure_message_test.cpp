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

}  // namespace
}  // namespace ostrivel::lookup
