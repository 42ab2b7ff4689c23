// The window tests' main, which runs them inside the program's own application object.

#include <gtest/gtest.h>

#include "app/application.h"

// The tests run inside the program's own application object, so that failures escaping an event
// handler reach its error report as they do in the program.
int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  // Listing the tests at build time needs no display either.
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  ostrivel::app::Application application(argc, argv);
  return RUN_ALL_TESTS();
}
