// The application title made from program file names of either system.

#include "app/application_title.h"

#include <gtest/gtest.h>

namespace ostrivel::app {
namespace {

TEST(ApplicationTitleTest, CutsAtTheFirstDotAndLowersAllButTheFirstCharacter) {
  const struct {
    const char* programFile;
    const char* title;
  } cases[] = {
      {"/usr/bin/ostrivel", "ostrivel"},
      {"C:/Tools/OSTRIVEL.EXE", "Ostrivel"},
      {"/opt/LockBox.Tool.exe", "Lockbox"},
      {"/opt/tool-v1.2/Reconcile", "Reconcile"},
      {"/opt/.hidden", ""},
  };
  for (const auto& each : cases) {
    SCOPED_TRACE(each.programFile);
    EXPECT_EQ(ApplicationTitle(QString::fromUtf8(each.programFile)), QString::fromUtf8(each.title));
  }
}

}  // namespace
}  // namespace ostrivel::app
