// The Windows window tests' main, which sets up the common controls as the program does.

#include <gtest/gtest.h>
#include <windows.h>
// The common controls' declarations need those of windows.h first.
#include <commctrl.h>

// The tests create the real window, as the program does after initialising the common controls.
int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  const INITCOMMONCONTROLSEX controls{sizeof(INITCOMMONCONTROLSEX), ICC_STANDARD_CLASSES};
  InitCommonControlsEx(&controls);
  return RUN_ALL_TESTS();
}
