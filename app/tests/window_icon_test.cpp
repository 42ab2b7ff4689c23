// The program's icon, held in every size it is drawn in.

#include "app/window_icon.h"

#include <gtest/gtest.h>

#include <QIcon>
#include <algorithm>
#include <vector>

namespace ostrivel::app {
namespace {

// The program's icon, drawn for each size a desktop asks for rather than scaled from one: every
// size of cmake/icon, square.
TEST(WindowIconTest, HoldsTheProgramIconInEverySize) {
  std::vector<int> widths;
  for (const QSize& size : WindowIcon().availableSizes()) {
    EXPECT_EQ(size.width(), size.height());
    widths.push_back(size.width());
  }
  std::sort(widths.begin(), widths.end());
  EXPECT_EQ(widths, (std::vector<int>{16, 24, 32, 48, 64, 128, 256}));
}

}  // namespace
}  // namespace ostrivel::app
