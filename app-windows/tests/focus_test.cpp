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

}  // namespace
}  // namespace ostrivel::windows
