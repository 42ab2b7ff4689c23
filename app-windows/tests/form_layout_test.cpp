// The Windows window as designed: where each control sits with its text and font, the window's
// size, caption and icon, its scaling with the screen's resolution, and its visual style.

#include <windows.h>
// The common controls' declarations need those of windows.h first.
#include <commctrl.h>

#include "app-windows/program_icon.h"
#include "form_fixture.h"

namespace ostrivel::windows {
namespace {

struct Placement {
  const char* name;
  HWND TOstrivelForm::*control;
  HWND TOstrivelForm::*group;  // null: the window itself
  RECT at;                     // left, top, right, bottom in the group's or window's client area
  const wchar_t* className;
  const wchar_t* text;
  int fontPixels;
  bool growsToText = false;  // a label: as wide as designed, or as its text where that is wider
};

void PrintTo(const Placement& placement, std::ostream* out) { *out << placement.name; }

constexpr Placement kPlacements[] = {
    {"BrowseGroup",
     &TOstrivelForm::BrowseGroup,
     nullptr,
     {2, 2, 489, 137},
     L"Button",
     L"Browse",
     11},
    {"Label1",
     &TOstrivelForm::Label1,
     &TOstrivelForm::BrowseGroup,
     {6, 13, 75, 31},
     L"Static",
     L"Lender File",
     15,
     true},
    {"DataPathEdit",
     &TOstrivelForm::DataPathEdit,
     &TOstrivelForm::BrowseGroup,
     {6, 33, 396, 54},
     L"Edit",
     L"",
     11},
    {"DataBrowseButton",
     &TOstrivelForm::DataBrowseButton,
     &TOstrivelForm::BrowseGroup,
     {402, 31, 477, 56},
     L"Button",
     L"Browse",
     11},
    {"Label2",
     &TOstrivelForm::Label2,
     &TOstrivelForm::BrowseGroup,
     {6, 60, 77, 78},
     L"Static",
     L"Lookup File",
     15,
     true},
    {"ListPathEdit",
     &TOstrivelForm::ListPathEdit,
     &TOstrivelForm::BrowseGroup,
     {6, 88, 396, 109},
     L"Edit",
     L"",
     11},
    {"ListBrowseButton",
     &TOstrivelForm::ListBrowseButton,
     &TOstrivelForm::BrowseGroup,
     {400, 86, 475, 111},
     L"Button",
     L"Browse",
     11},
    {"ListGroup", &TOstrivelForm::ListGroup, nullptr, {2, 139, 489, 522}, L"Button", L"List", 11},
    {"ListLabel",
     &TOstrivelForm::ListLabel,
     &TOstrivelForm::ListGroup,
     {0, 0, 0, 0},
     L"Static",
     L"List",
     11},
    {"LookupListMemo",
     &TOstrivelForm::LookupListMemo,
     &TOstrivelForm::ListGroup,
     {6, 22, 477, 377},
     L"Edit",
     L"",
     11},
    {"Process", &TOstrivelForm::Process, nullptr, {204, 528, 279, 553}, L"Button", L"Process", 11},
    {"StatusLabel", &TOstrivelForm::StatusLabel, nullptr, {294, 528, 484, 553}, L"Static", L"", 13},
};

// The control's rectangle in the client area of the window, or of its group box there.
RECT PlaceOf(HWND window, HWND control, HWND group) {
  RECT at{};
  GetWindowRect(control, &at);
  MapWindowPoints(nullptr, window, reinterpret_cast<POINT*>(&at), 2);
  if (group) {
    RECT origin{};
    GetWindowRect(group, &origin);
    MapWindowPoints(nullptr, window, reinterpret_cast<POINT*>(&origin), 2);
    OffsetRect(&at, -origin.left, -origin.top);
  }
  return at;
}

LOGFONTW FontOf(HWND control) {
  LOGFONTW font{};
  GetObjectW(reinterpret_cast<HFONT>(SendMessageW(control, WM_GETFONT, 0, 0)), sizeof font, &font);
  return font;
}

std::wstring ClassOf(HWND control) {
  wchar_t name[64] = {};
  GetClassNameW(control, name, 64);
  return name;
}

// The face the system drew the control's font with, and the width of the control's text in it.
std::pair<std::wstring, int> DrawnText(HWND control) {
  const HDC dc = GetDC(control);
  const HGDIOBJ old =
      SelectObject(dc, reinterpret_cast<HFONT>(SendMessageW(control, WM_GETFONT, 0, 0)));
  wchar_t face[LF_FACESIZE] = {};
  GetTextFaceW(dc, LF_FACESIZE, face);
  const std::wstring text = TextOf(control);
  SIZE size{};
  GetTextExtentPoint32W(dc, text.c_str(), static_cast<int>(text.size()), &size);
  SelectObject(dc, old);
  ReleaseDC(control, dc);
  return {face, size.cx};
}

bool SameRect(const RECT& a, const RECT& b) {
  return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

std::string Show(const RECT& r) {
  return std::to_string(r.left) + "," + std::to_string(r.top) + " " +
         std::to_string(r.right - r.left) + "x" + std::to_string(r.bottom - r.top);
}

class FormLayoutTest : public FormTest, public ::testing::WithParamInterface<Placement> {};

TEST_P(FormLayoutTest, ControlSitsWhereTheDesignPutsItWithItsTextAndFont) {
  const Placement& placement = GetParam();
  HWND control = form.get()->*placement.control;
  HWND group = placement.group ? form.get()->*placement.group : nullptr;
  ASSERT_TRUE(IsWindow(control));
  // Every control is the window's own child, so that its notifications reach the window.
  EXPECT_EQ(GetParent(control), form->Handle());
  RECT at = PlaceOf(form->Handle(), control, group);
  if (placement.growsToText) {
    const auto [face, textWidth] = DrawnText(control);
    EXPECT_EQ(at.right - at.left, std::max(textWidth, int{placement.at.right - placement.at.left}));
    at.right = placement.at.right;
  }
  EXPECT_TRUE(SameRect(at, placement.at)) << Show(at) << " instead of " << Show(placement.at);
  EXPECT_EQ(ClassOf(control), placement.className);
  EXPECT_EQ(TextOf(control), placement.text);
  EXPECT_TRUE(IsWindowVisible(control));
  const LOGFONTW font = FontOf(control);
  EXPECT_EQ(font.lfHeight, -placement.fontPixels);
  EXPECT_STREQ(font.lfFaceName, L"Tahoma");
}

INSTANTIATE_TEST_SUITE_P(EveryControl, FormLayoutTest, ::testing::ValuesIn(kPlacements),
                         [](const auto& info) { return std::string(info.param.name); });

using WindowLayoutTest = FormTest;

TEST_F(WindowLayoutTest, WindowIsFixedWithACaptionAndACloseBoxOnly) {
  EXPECT_EQ(TextOf(form->Handle()), L"Ostrivel");
  RECT client{};
  GetClientRect(form->Handle(), &client);
  EXPECT_EQ(client.right, 492);
  EXPECT_EQ(client.bottom, 568);
  const LONG_PTR style = GetWindowLongPtrW(form->Handle(), GWL_STYLE);
  EXPECT_TRUE(style & WS_CAPTION);
  EXPECT_TRUE(style & WS_SYSMENU);
  EXPECT_FALSE(style & (WS_THICKFRAME | WS_MINIMIZEBOX | WS_MAXIMIZEBOX));
  // A narrow tool-window caption, and still a button of its own in the taskbar.
  const LONG_PTR exStyle = GetWindowLongPtrW(form->Handle(), GWL_EXSTYLE);
  EXPECT_TRUE(exStyle & WS_EX_TOOLWINDOW);
  EXPECT_TRUE(exStyle & WS_EX_APPWINDOW);
  EXPECT_EQ(GetWindow(form->Handle(), GW_OWNER), nullptr);
}

// The taskbar and Alt+Tab show the window with its class's icons: the program's own, each loaded
// in the size the system draws it at.
TEST_F(WindowLayoutTest, CarriesTheProgramIconLargeAndSmall) {
  const struct {
    int index, widthMetric;
  } icons[] = {{GCLP_HICON, SM_CXICON}, {GCLP_HICONSM, SM_CXSMICON}};
  for (const auto& icon : icons) {
    SCOPED_TRACE(icon.index);
    const auto handle = reinterpret_cast<HICON>(GetClassLongPtrW(form->Handle(), icon.index));
    ASSERT_NE(handle, nullptr);
    ICONINFO info{};
    ASSERT_TRUE(GetIconInfo(handle, &info));
    BITMAP image{};
    GetObjectW(info.hbmColor, sizeof image, &image);
    DeleteObject(info.hbmColor);
    DeleteObject(info.hbmMask);
    EXPECT_EQ(image.bmWidth, GetSystemMetrics(icon.widthMetric));
    EXPECT_EQ(handle, reinterpret_cast<HICON>(
                          LoadImageW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(OSTRIVEL_ICON),
                                     IMAGE_ICON, image.bmWidth, image.bmWidth, LR_SHARED)));
  }
}

TEST_F(WindowLayoutTest, TextsAreDrawnInTahomaAndFitTheirControls) {
  for (HWND control : {form->BrowseGroup, form->Label1, form->DataBrowseButton, form->Label2,
                       form->ListBrowseButton, form->ListGroup, form->Process}) {
    SCOPED_TRACE(testing::PrintToString(TextOf(control)));
    const auto [face, width] = DrawnText(control);
    EXPECT_EQ(face, L"Tahoma");
    RECT client{};
    GetClientRect(control, &client);
    EXPECT_LE(width, client.right);
  }
}

TEST_F(WindowLayoutTest, ScalesWithTheScreenResolution) {
  TOstrivelForm large(dialogs, 144);
  RECT client{};
  GetClientRect(large.Handle(), &client);
  EXPECT_EQ(client.right, 738);
  EXPECT_EQ(client.bottom, 852);
  const RECT memo = PlaceOf(large.Handle(), large.LookupListMemo, large.ListGroup);
  EXPECT_TRUE(SameRect(memo, RECT{9, 33, 716, 566})) << Show(memo);
  const RECT process = PlaceOf(large.Handle(), large.Process, nullptr);
  EXPECT_TRUE(SameRect(process, RECT{306, 792, 419, 830})) << Show(process);
  EXPECT_EQ(FontOf(large.DataPathEdit).lfHeight, -17);
  EXPECT_EQ(FontOf(large.Label1).lfHeight, -23);
  EXPECT_EQ(FontOf(large.StatusLabel).lfHeight, -20);
}

TEST_F(WindowLayoutTest, StartsEmptyAndReady) {
  for (HWND box :
       {form->DataPathEdit, form->ListPathEdit, form->LookupListMemo, form->StatusLabel}) {
    EXPECT_EQ(GetWindowTextLengthW(box), 0);
  }
  EXPECT_TRUE(IsWindowEnabled(form->Process));
}

TEST_F(WindowLayoutTest, ListBoxWrapsWithoutScrollBarsAndStatusLabelKeepsToOneLine) {
  const LONG_PTR memo = GetWindowLongPtrW(form->LookupListMemo, GWL_STYLE);
  EXPECT_TRUE(memo & ES_MULTILINE);
  EXPECT_TRUE(memo & ES_WANTRETURN);
  EXPECT_FALSE(memo & (ES_AUTOHSCROLL | WS_HSCROLL | WS_VSCROLL | ES_READONLY));
  const LONG_PTR status = GetWindowLongPtrW(form->StatusLabel, GWL_STYLE);
  EXPECT_EQ(status & SS_TYPEMASK, SS_LEFTNOWORDWRAP);
  EXPECT_TRUE(status & SS_NOPREFIX);
}

TEST_F(WindowLayoutTest, ButtonsAreThoseOfTheCommonControlsWithTheSystemsVisualStyle) {
  // Only the manifest's dependency on version 6 of the common controls has them drawn by it.
  HMODULE controls = nullptr;
  ASSERT_TRUE(GetModuleHandleExW(
      GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
      reinterpret_cast<LPCWSTR>(GetClassLongPtrW(form->Process, GCLP_WNDPROC)), &controls));
  // Version 6 is the side-by-side assembly of that name, not the comctl32 of the system folder.
  wchar_t file[MAX_PATH] = {};
  GetModuleFileNameW(controls, file, MAX_PATH);
  std::wstring name = file;
  CharLowerBuffW(name.data(), static_cast<DWORD>(name.size()));
  EXPECT_NE(name.find(L"microsoft.windows.common-controls_6595b64144ccf1df_6.0"),
            std::wstring::npos)
      << testing::PrintToString(name);
}

}  // namespace
}  // namespace ostrivel::windows
