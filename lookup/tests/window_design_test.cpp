// The window's design itself, which both windows are made from: every control inside its group box
// and the client area, no two overlapping, each label before the box it names, the tab order
// reaching each focusable control once, and the two Browse buttons told apart.

#include "lookup/run/window_design.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <string_view>

namespace ostrivel::lookup {
namespace {

struct Area {
  int left, top, right, bottom;
};

Area AreaOf(const ControlDesign& control) {
  return {control.x, control.y, control.x + control.width, control.y + control.height};
}

bool Overlap(const Area& a, const Area& b) {
  return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

TEST(WindowDesign, NamesAreUniqueAndFound) {
  std::set<std::string_view> names;
  for (const ControlDesign& control : WindowControls()) {
    EXPECT_TRUE(names.insert(control.name).second) << control.name;
    EXPECT_EQ(FindControl(control.name), &control) << control.name;
  }
  EXPECT_EQ(FindControl("NoSuchControl"), nullptr);
}

TEST(WindowDesign, EveryControlIsInsideItsGroupAndTheClientArea) {
  std::set<std::string_view> groupsSoFar;
  for (const ControlDesign& control : WindowControls()) {
    SCOPED_TRACE(std::string(control.name));
    EXPECT_GT(control.width, 0);
    EXPECT_GT(control.height, 0);
    EXPECT_GE(control.x, 0);
    EXPECT_GE(control.y, 0);
    int right = control.x + control.width;
    int bottom = control.y + control.height;
    if (!control.group.empty()) {
      // A window that makes its controls in this order needs the group box made first.
      ASSERT_TRUE(groupsSoFar.contains(control.group)) << control.group;
      const ControlDesign& group = *FindControl(control.group);
      EXPECT_LE(right, group.width);
      EXPECT_LE(bottom, group.height);
      right += group.x;
      bottom += group.y;
    }
    EXPECT_LE(right, kClientWidth);
    EXPECT_LE(bottom, kClientHeight);
    if (control.kind == ControlKind::GroupBox) {
      EXPECT_TRUE(control.group.empty()) << "a group box inside another";
      groupsSoFar.insert(control.name);
    }
  }
}

TEST(WindowDesign, NoTwoControlsInTheSameGroupOverlap) {
  const auto controls = WindowControls();
  for (std::size_t i = 0; i < controls.size(); ++i) {
    for (std::size_t j = i + 1; j < controls.size(); ++j) {
      if (controls[i].group != controls[j].group) continue;
      EXPECT_FALSE(Overlap(AreaOf(controls[i]), AreaOf(controls[j])))
          << controls[i].name << " and " << controls[j].name;
    }
  }
}

TEST(WindowDesign, EachLabelComesJustBeforeTheBoxItNames) {
  const auto controls = WindowControls();
  int labels = 0;
  for (std::size_t i = 0; i < controls.size(); ++i) {
    if (controls[i].names.empty()) continue;
    SCOPED_TRACE(std::string(controls[i].name));
    ++labels;
    EXPECT_EQ(controls[i].kind, ControlKind::Label);
    ASSERT_LT(i + 1, controls.size());
    // A screen reader on Windows names a box by the label nearest before it.
    EXPECT_EQ(controls[i + 1].name, controls[i].names);
    EXPECT_TRUE(controls[i + 1].kind == ControlKind::EditBox ||
                controls[i + 1].kind == ControlKind::ListBox);
  }
  EXPECT_EQ(labels, 2);
}

TEST(WindowDesign, TabOrderReachesTheFocusableControlsOnceFromTheLenderPath) {
  std::string tabOrder;
  for (const ControlDesign& control : WindowControls()) {
    if (!TakesFocus(control.kind)) continue;
    if (!tabOrder.empty()) tabOrder += ' ';
    tabOrder += control.name;
  }
  EXPECT_EQ(tabOrder,
            "DataPathEdit DataBrowseButton ListPathEdit ListBrowseButton LookupListMemo Process");
}

TEST(WindowDesign, ControlsAlikeByTextAreToldApartByTheirDescriptions) {
  const auto controls = WindowControls();
  for (std::size_t i = 0; i < controls.size(); ++i) {
    for (std::size_t j = i + 1; j < controls.size(); ++j) {
      if (controls[i].kind != controls[j].kind || controls[i].text != controls[j].text ||
          !TakesFocus(controls[i].kind)) {
        continue;
      }
      // Two path boxes have no text, but their labels name them.
      if (controls[i].kind == ControlKind::EditBox) continue;
      EXPECT_FALSE(controls[i].description.empty()) << controls[i].name;
      EXPECT_NE(controls[i].description, controls[j].description)
          << controls[i].name << " and " << controls[j].name;
    }
  }
}

}  // namespace
}  // namespace ostrivel::lookup
