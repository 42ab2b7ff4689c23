// The Windows window at the keyboard: where the focus starts and comes back to, the order Tab
// takes, keys that must do nothing, and a whole run made without a mouse.

#include "form_fixture.h"

namespace ostrivel::windows {
namespace {

class FocusTest : public FormTest {
 protected:
  // Presses and releases the key in the control with the focus, as the keyboard would.
  void Press(WPARAM key, bool shift = false) {
    BYTE keys[256] = {};
    GetKeyboardState(keys);
    keys[VK_SHIFT] = shift ? 0x80 : 0;
    SetKeyboardState(keys);
    HWND focus = GetFocus();
    const LPARAM scan = static_cast<LPARAM>(MapVirtualKeyW(static_cast<UINT>(key), MAPVK_VK_TO_VSC))
                        << 16;
    PostMessageW(focus, WM_KEYDOWN, key, scan | 1);
    PostMessageW(focus, WM_KEYUP, key, scan | 1 | (3LL << 30));
    Pump();
    keys[VK_SHIFT] = 0;
    SetKeyboardState(keys);
  }

  void Type(const std::wstring& text) {
    for (wchar_t c : text) PostMessageW(GetFocus(), WM_CHAR, c, 1);
    Pump();
  }
};

TEST_F(FocusTest, StartsInTheLenderPathBox) { EXPECT_EQ(GetFocus(), form->DataPathEdit); }

TEST_F(FocusTest, TabCyclesThePathBoxesButtonsListAndProcess) {
  const std::vector<HWND> cycle = {form->DataPathEdit,   form->DataBrowseButton,
                                   form->ListPathEdit,   form->ListBrowseButton,
                                   form->LookupListMemo, form->Process};
  for (std::size_t step = 1; step <= 2 * cycle.size(); ++step) {
    SCOPED_TRACE(step);
    Press(VK_TAB);
    EXPECT_EQ(GetFocus(), cycle[step % cycle.size()]);
  }
  // Tab in the list box moved the focus on and typed nothing.
  EXPECT_EQ(GetWindowTextLengthW(form->LookupListMemo), 0);
}

TEST_F(FocusTest, ShiftTabGoesBack) {
  Press(VK_TAB, true);
  EXPECT_EQ(GetFocus(), form->Process);
  Press(VK_TAB, true);
  EXPECT_EQ(GetFocus(), form->LookupListMemo);
}

TEST_F(FocusTest, EnterInTheListBoxStartsANewLine) {
  SetFocus(form->LookupListMemo);
  Type(L"A1");
  Press(VK_RETURN);
  Type(L"B2");
  EXPECT_EQ(TextOf(form->LookupListMemo), L"A1\r\nB2");
  EXPECT_EQ(GetFocus(), form->LookupListMemo);
}

// No button is a default or cancel button: Enter and Escape start no run, open no dialog and
// close nothing, wherever the focus is.
TEST_F(FocusTest, EnterAndEscapeTriggerNothing) {
  for (HWND control : {form->DataPathEdit, form->DataBrowseButton, form->ListPathEdit,
                       form->ListBrowseButton, form->LookupListMemo, form->Process}) {
    SCOPED_TRACE(TextOf(control).size());
    SetFocus(control);
    for (WPARAM key : {VK_RETURN, VK_ESCAPE}) Press(key);
  }
  EXPECT_TRUE(dialogs.requests.empty());
  EXPECT_TRUE(dialogs.boxes.empty());
  EXPECT_TRUE(IsWindow(form->Handle()));
  EXPECT_TRUE(IsWindowVisible(form->Handle()));
  EXPECT_FALSE(quitPosted);
}

TEST_F(FocusTest, FocusComesBackAfterAnotherWindowWasActive) {
  SetFocus(form->ListPathEdit);
  HWND other = CreateWindowExW(0, L"STATIC", L"other", WS_POPUP | WS_VISIBLE, 0, 0, 50, 50, nullptr,
                               nullptr, nullptr, nullptr);
  SetActiveWindow(other);
  Pump();
  SetActiveWindow(form->Handle());
  Pump();
  EXPECT_EQ(GetFocus(), form->ListPathEdit);
  DestroyWindow(other);
}

// Every step of a run with the keyboard alone: Tab to each control in turn and Space on the
// buttons. The open dialogs and the boxes, the system's own, are answered in the user's place.
TEST_F(FocusTest, ARunIsMadeWithTheKeyboardAlone) {
  folder.Write("base.csv", "parcel,totaldue,owner\r\n0123-456,1532.10,Smith\r\n");
  folder.Write("parcels.txt", "0123-456\r\n9999\r\n");
  dialogs.answers = {FileChoice{Path(L"base.csv")}, FileChoice{Path(L"parcels.txt")}};

  // Process with nothing chosen: the box that lists what is missing.
  for (int tab = 0; tab < 5; ++tab) Press(VK_TAB);
  ASSERT_EQ(GetFocus(), form->Process);
  Press(VK_SPACE);
  ASSERT_EQ(dialogs.boxes.size(), 1u);
  EXPECT_EQ(dialogs.boxes[0].caption, L"ERROR");

  Press(VK_TAB);
  Press(VK_TAB);
  ASSERT_EQ(GetFocus(), form->DataBrowseButton);
  Press(VK_SPACE);
  EXPECT_EQ(TextOf(form->DataPathEdit), Path(L"base.csv"));

  Press(VK_TAB);
  Press(VK_TAB);
  ASSERT_EQ(GetFocus(), form->ListBrowseButton);
  Press(VK_SPACE);
  EXPECT_EQ(TextOf(form->ListPathEdit), Path(L"parcels.txt"));

  Press(VK_TAB);
  Press(VK_TAB);
  ASSERT_EQ(GetFocus(), form->Process);
  Press(VK_SPACE);
  ASSERT_EQ(dialogs.boxes.size(), 2u);
  EXPECT_EQ(dialogs.boxes[1].text, L"Total: 1532.10");
  EXPECT_EQ(dialogs.requests.size(), 2u);
  EXPECT_EQ(TextOf(form->StatusLabel), L"Done");
  // The focus is back on Process, ready for the next run.
  EXPECT_EQ(GetFocus(), form->Process);
}

}  // namespace
}  // namespace ostrivel::windows
