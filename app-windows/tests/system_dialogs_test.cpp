// The system's message box as the window shows its boxes: caption, text, an OK button alone, and
// the icon of each kind of box, by which the system tells a screen reader what kind of message it
// is: the "Check the list" and "ERROR" boxes carry the warning icon, the error report the error
// icon, the total none.

#include <gtest/gtest.h>
#include <windows.h>

#include <string>
#include <vector>

#include "app-windows/dialogs.h"

namespace ostrivel::windows {
namespace {

// What the open message box showed, read from its controls.
struct ShownBox {
  std::wstring caption;
  std::wstring text;
  HICON icon = nullptr;
  std::vector<int> buttons;  // the ids of its buttons
};

std::wstring TextOf(HWND window) {
  std::wstring text(static_cast<std::size_t>(GetWindowTextLengthW(window)) + 1, L'\0');
  text.resize(
      static_cast<std::size_t>(GetWindowTextW(window, text.data(), static_cast<int>(text.size()))));
  return text;
}

std::wstring ClassOf(HWND window) {
  wchar_t name[64] = {};
  GetClassNameW(window, name, 64);
  return name;
}

// The message box of the test's thread, read and then closed with OK by a timer that fires in the
// box's own message loop.
class BoxReader {
 public:
  BoxReader() {
    current_ = this;
    timer_ = SetTimer(nullptr, 0, 50, &BoxReader::Tick);
  }
  ~BoxReader() {
    KillTimer(nullptr, timer_);
    current_ = nullptr;
  }
  BoxReader(const BoxReader&) = delete;
  BoxReader& operator=(const BoxReader&) = delete;

  std::vector<ShownBox> boxes;

 private:
  static void CALLBACK Tick(HWND, UINT, UINT_PTR, DWORD) {
    if (!current_) return;
    EnumThreadWindows(GetCurrentThreadId(), &BoxReader::ReadBox, 0);
  }

  static BOOL CALLBACK ReadBox(HWND window, LPARAM) {
    // A dialog box's class.
    if (ClassOf(window) != L"#32770" || !IsWindowVisible(window)) return TRUE;
    ShownBox box;
    box.caption = TextOf(window);
    for (HWND child = GetWindow(window, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
      if (!IsWindowVisible(child)) continue;
      const std::wstring kind = ClassOf(child);
      if (_wcsicmp(kind.c_str(), L"Button") == 0) box.buttons.push_back(GetDlgCtrlID(child));
      if (_wcsicmp(kind.c_str(), L"Static") != 0) continue;
      if ((GetWindowLongW(child, GWL_STYLE) & SS_TYPEMASK) == SS_ICON) {
        box.icon = reinterpret_cast<HICON>(SendMessageW(child, STM_GETICON, 0, 0));
      } else if (GetWindowTextLengthW(child) > 0) {
        box.text = TextOf(child);
      }
    }
    current_->boxes.push_back(box);
    PostMessageW(window, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
    return FALSE;
  }

  static inline BoxReader* current_ = nullptr;
  UINT_PTR timer_ = 0;
};

TEST(SystemDialogsTest, EachKindOfBoxShowsItsIconWithItsCaptionTextAndOK) {
  const struct {
    const char* name;
    BoxIcon icon;
    HICON shown;
  } cases[] = {
      {"warning", BoxIcon::Warning, LoadIconW(nullptr, IDI_WARNING)},
      {"error", BoxIcon::Error, LoadIconW(nullptr, IDI_ERROR)},
      {"none", BoxIcon::None, nullptr},
  };
  for (const auto& each : cases) {
    SCOPED_TRACE(each.name);
    SystemDialogs dialogs;
    BoxReader reader;
    dialogs.ShowMessage(nullptr, L"1700121004 matches 1700-121-004.\n\nThe second check.",
                        L"Check the list", each.icon);
    ASSERT_EQ(reader.boxes.size(), 1u);
    EXPECT_EQ(reader.boxes[0].caption, L"Check the list");
    EXPECT_EQ(reader.boxes[0].text, L"1700121004 matches 1700-121-004.\n\nThe second check.");
    EXPECT_EQ(reader.boxes[0].buttons, std::vector<int>{IDOK});
    EXPECT_EQ(reader.boxes[0].icon, each.shown);
  }
}

}  // namespace
}  // namespace ostrivel::windows
