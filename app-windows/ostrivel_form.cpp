// The main window on Windows: its controls made and laid out as designed for the screen's
// resolution, its keyboard rules, and the window as the lookup run sees it.

#include "app-windows/ostrivel_form.h"

#include <algorithm>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "app-windows/error_report.h"
#include "app-windows/path_drop.h"
#include "app-windows/program_icon.h"
#include "app-windows/wide_text.h"
#include "lookup/errors/errors.h"
#include "lookup/run/window_design.h"

#ifndef WM_DPICHANGED
#define WM_DPICHANGED 0x02E0
#endif

namespace ostrivel::windows {

namespace {

constexpr wchar_t kClassName[] = L"TOstrivelForm";
constexpr DWORD kWindowStyle = WS_CAPTION | WS_SYSMENU;
// A narrow caption with a close box only, and still a button of its own in the taskbar.
constexpr DWORD kWindowExStyle = WS_EX_TOOLWINDOW | WS_EX_APPWINDOW;
// Control ids start above those of the dialog keys (IDOK, IDCANCEL), which the window ignores.
constexpr int kFirstControlId = 100;

// How a control of each kind of the design is made here: its window class and styles.
struct KindOfControl {
  const wchar_t* className;
  DWORD style;
  DWORD exStyle;
};

constexpr DWORD kLabelStyle = SS_LEFTNOWORDWRAP | SS_NOPREFIX;
constexpr DWORD kPathEditStyle = WS_TABSTOP | ES_AUTOHSCROLL;
// Lines wrap at the box's width, and the box scrolls with the caret though it shows no scroll bars.
constexpr DWORD kMemoStyle = WS_TABSTOP | ES_MULTILINE | ES_WANTRETURN | ES_AUTOVSCROLL;

KindOfControl Made(lookup::ControlKind kind) {
  switch (kind) {
    case lookup::ControlKind::GroupBox:
      return {L"BUTTON", BS_GROUPBOX, 0};
    case lookup::ControlKind::EditBox:
      return {L"EDIT", kPathEditStyle, WS_EX_CLIENTEDGE};
    case lookup::ControlKind::Button:
      return {L"BUTTON", WS_TABSTOP | BS_PUSHBUTTON, 0};
    case lookup::ControlKind::ListBox:
      return {L"EDIT", kMemoStyle, WS_EX_CLIENTEDGE};
    case lookup::ControlKind::Label:
    case lookup::ControlKind::StatusLabel:
      break;
  }
  return {L"STATIC", kLabelStyle, 0};
}

// The window's members that hold the design's controls, by the controls' names.
struct ControlMember {
  std::string_view name;
  HWND TOstrivelForm::*control;
};

constexpr ControlMember kMembers[] = {
    {"BrowseGroup", &TOstrivelForm::BrowseGroup},
    {"ListGroup", &TOstrivelForm::ListGroup},
    {"Label1", &TOstrivelForm::Label1},
    {"DataPathEdit", &TOstrivelForm::DataPathEdit},
    {"DataBrowseButton", &TOstrivelForm::DataBrowseButton},
    {"Label2", &TOstrivelForm::Label2},
    {"ListPathEdit", &TOstrivelForm::ListPathEdit},
    {"ListBrowseButton", &TOstrivelForm::ListBrowseButton},
    {"LookupListMemo", &TOstrivelForm::LookupListMemo},
    {"Process", &TOstrivelForm::Process},
    {"StatusLabel", &TOstrivelForm::StatusLabel},
};

HWND TOstrivelForm::*MemberOf(std::string_view name) {
  for (const ControlMember& member : kMembers) {
    if (member.name == name) return member.control;
  }
  throw std::logic_error("The window has no member for a control of its design");
}

bool IsNamedByLabel(std::string_view name) {
  for (const lookup::ControlDesign& design : lookup::WindowControls()) {
    if (design.names == name) return true;
  }
  return false;
}

}  // namespace

// One control as made here: the design's controls, and before a box that no label names, a label
// of no size with its group box's text, for screen readers, which name an edit box after the label
// nearest before it in the window's order.
struct TOstrivelForm::MadeControl {
  lookup::ControlDesign design;
  HWND TOstrivelForm::*control;
  // Wider than designed where its font draws the text wider, as a label that sizes itself to its
  // text does: the design's widths are those of the text in the system's hinted Tahoma.
  bool growsToText;
};

namespace {

std::vector<TOstrivelForm::MadeControl> ControlsMadeHere() {
  std::vector<TOstrivelForm::MadeControl> made;
  for (const lookup::ControlDesign& design : lookup::WindowControls()) {
    if (design.kind == lookup::ControlKind::ListBox && !IsNamedByLabel(design.name)) {
      const lookup::ControlDesign& group = *lookup::FindControl(design.group);
      made.push_back({{"ListLabel", lookup::ControlKind::Label, design.group, 0, 0, 0, 0,
                       group.text, lookup::FontRole::Window},
                      &TOstrivelForm::ListLabel,
                      false});
    }
    made.push_back({design, MemberOf(design.name), design.kind == lookup::ControlKind::Label});
  }
  return made;
}

// The program's icon in the size at which the system draws a window's large icon or its small one;
// the icon holds an image drawn for each.
HICON ProgramIcon(HINSTANCE instance, int widthMetric, int heightMetric) {
  return static_cast<HICON>(LoadImageW(instance, MAKEINTRESOURCEW(OSTRIVEL_ICON), IMAGE_ICON,
                                       GetSystemMetrics(widthMetric),
                                       GetSystemMetrics(heightMetric), LR_SHARED));
}

void RegisterWindowClass(HINSTANCE instance, WNDPROC procedure) {
  WNDCLASSEXW windowClass{};
  if (GetClassInfoExW(instance, kClassName, &windowClass)) return;
  windowClass.cbSize = sizeof windowClass;
  windowClass.lpfnWndProc = procedure;
  windowClass.hInstance = instance;
  windowClass.hIcon = ProgramIcon(instance, SM_CXICON, SM_CYICON);
  windowClass.hIconSm = ProgramIcon(instance, SM_CXSMICON, SM_CYSMICON);
  windowClass.hCursor = LoadCursorW(nullptr, IDC_ARROW);
  windowClass.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
  windowClass.lpszClassName = kClassName;
  if (!RegisterClassExW(&windowClass)) throw std::runtime_error("The window cannot be registered");
}

std::u16string TextOf(HWND control) {
  std::wstring text(static_cast<std::size_t>(GetWindowTextLengthW(control)) + 1, L'\0');
  text.resize(static_cast<std::size_t>(
      GetWindowTextW(control, text.data(), static_cast<int>(text.size()))));
  return std::u16string(Utf16(text));
}

int TextWidth(HWND control, HFONT font) {
  const std::u16string text = TextOf(control);
  const HDC dc = GetDC(control);
  const HGDIOBJ old = SelectObject(dc, font);
  SIZE size{};
  GetTextExtentPoint32W(dc, Wide(text).data(), static_cast<int>(text.size()), &size);
  SelectObject(dc, old);
  ReleaseDC(control, dc);
  return size.cx;
}

}  // namespace

TOstrivelForm::TOstrivelForm(Dialogs& dialogs, int dpi)
    : LenderDiag(dialogs, {{L"ZIP Files (*.zip)", L"*.zip"}, {L"CSV Files (*.csv)", L"*.csv"}},
                 false),
      SearchDiag(dialogs, {{L"TXT Files (*.txt)", L"*.txt"}}, true),
      dialogs_(dialogs),
      dpi_(dpi) {
  const HINSTANCE instance = GetModuleHandleW(nullptr);
  RegisterWindowClass(instance, &TOstrivelForm::Thunk);
  CreateWindowExW(kWindowExStyle, kClassName, std::wstring(Wide(lookup::kWindowTitle)).c_str(),
                  kWindowStyle, CW_USEDEFAULT, CW_USEDEFAULT, lookup::kClientWidth,
                  lookup::kClientHeight, nullptr, nullptr, instance, this);
  if (!window_) throw std::runtime_error("The window cannot be created");
  CreateControls();
  LayOut(dpi_);
  focus_ = DataPathEdit;
}

TOstrivelForm::~TOstrivelForm() {
  if (window_) DestroyWindow(window_);
}

void TOstrivelForm::CreateControls() {
  const HINSTANCE instance = GetModuleHandleW(nullptr);
  int id = kFirstControlId;
  controls_ = ControlsMadeHere();
  for (const MadeControl& made : controls_) {
    const KindOfControl kind = Made(made.design.kind);
    HWND control =
        CreateWindowExW(kind.exStyle, kind.className, std::wstring(Wide(made.design.text)).c_str(),
                        WS_CHILD | WS_VISIBLE | kind.style, 0, 0, 0, 0, window_,
                        reinterpret_cast<HMENU>(static_cast<INT_PTR>(id++)), instance, nullptr);
    if (!control) throw std::runtime_error("The window's controls cannot be created");
    this->*made.control = control;
  }
  // The list box holds as much as it can, not the few thousand characters of its default.
  SendMessageW(LookupListMemo, EM_SETLIMITTEXT, 0, 0);
  lookupRows_ = MemoRows(LookupListMemo);
  statusPainting_ = std::make_unique<StatusPainting>(window_, StatusLabel);
  // The two buttons read alike by name; their descriptions tell them apart.
  for (const MadeControl& made : controls_) {
    if (made.design.description.empty()) continue;
    descriptions_.Describe(this->*made.control,
                           std::wstring(Wide(made.design.description)).c_str());
  }
  ForwardDroppedFiles(DataPathEdit);
  ForwardDroppedFiles(ListPathEdit);
}

void TOstrivelForm::LayOut(int dpi) {
  dpi_ = dpi;
  const auto scale = [dpi](int value) { return MulDiv(value, dpi, 96); };
  // The new fonts are in the controls before the old ones are deleted.
  const auto fontOf = [dpi](lookup::FontRole role) {
    return std::make_unique<TahomaFont>(lookup::FontPixelSize(role), dpi);
  };
  auto windowFont = fontOf(lookup::FontRole::Window);
  auto labelFont = fontOf(lookup::FontRole::Label);
  auto statusFont = fontOf(lookup::FontRole::Status);
  for (const MadeControl& made : controls_) {
    const lookup::ControlDesign& design = made.design;
    int x = design.x;
    int y = design.y;
    if (const lookup::ControlDesign* group = lookup::FindControl(design.group)) {
      x += group->x;
      y += group->y;
    }
    HWND control = this->*made.control;
    const TahomaFont& font = design.font == lookup::FontRole::Label    ? *labelFont
                             : design.font == lookup::FontRole::Status ? *statusFont
                                                                       : *windowFont;
    int width = scale(design.width);
    if (made.growsToText) width = std::max(width, TextWidth(control, font.Handle()));
    MoveWindow(control, scale(x), scale(y), width, scale(design.height), TRUE);
    SendMessageW(control, WM_SETFONT, reinterpret_cast<WPARAM>(font.Handle()), TRUE);
  }
  lookupRows_.Forget();
  windowFont_ = std::move(windowFont);
  labelFont_ = std::move(labelFont);
  statusFont_ = std::move(statusFont);

  // The frame around the client area differs with the system's settings: the window is sized, and
  // then corrected by what its client area lacks.
  const int width = scale(lookup::kClientWidth);
  const int height = scale(lookup::kClientHeight);
  RECT frame{0, 0, width, height};
  AdjustWindowRectEx(&frame, kWindowStyle, FALSE, kWindowExStyle);
  SetWindowPos(window_, nullptr, 0, 0, frame.right - frame.left, frame.bottom - frame.top,
               SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  RECT client{};
  GetClientRect(window_, &client);
  if (client.right != width || client.bottom != height) {
    SetWindowPos(window_, nullptr, 0, 0, frame.right - frame.left + width - client.right,
                 frame.bottom - frame.top + height - client.bottom,
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  }
}

void TOstrivelForm::Show() {
  ShowWindow(window_, SW_SHOW);
  UpdateWindow(window_);
  SetFocus(focus_);
}

void TOstrivelForm::HandleMessage(MSG& message) {
  const bool key = message.message == WM_KEYDOWN || message.message == WM_CHAR;
  if (key && window_ && (message.hwnd == window_ || IsChild(window_, message.hwnd))) {
    if (message.wParam == VK_ESCAPE) return;
    if (message.message == WM_KEYDOWN && message.wParam == VK_TAB &&
        !(GetKeyState(VK_CONTROL) & 0x8000)) {
      // The list box would take Tab as a character; in this window it moves the focus on.
      HWND focus = GetFocus();
      HWND next = GetNextDlgTabItem(window_, IsChild(window_, focus) ? focus : nullptr,
                                    (GetKeyState(VK_SHIFT) & 0x8000) != 0);
      if (next) {
        SetFocus(next);
        if (SendMessageW(next, WM_GETDLGCODE, 0, 0) & DLGC_HASSETSEL) {
          SendMessageW(next, EM_SETSEL, 0, -1);
        }
      }
      return;
    }
  }
  // The dialog manager's keyboard handling gives Enter to the list box, and turns it into the
  // dialog's OK command elsewhere, which the window ignores.
  if (window_ && IsDialogMessageW(window_, &message)) return;
  TranslateMessage(&message);
  DispatchMessageW(&message);
}

LRESULT CALLBACK TOstrivelForm::Thunk(HWND window, UINT message, WPARAM wParam,
                                      LPARAM lParam) noexcept {
  if (message == WM_NCCREATE) {
    auto* form =
        static_cast<TOstrivelForm*>(reinterpret_cast<CREATESTRUCTW*>(lParam)->lpCreateParams);
    form->window_ = window;
    SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(form));
  }
  auto* form = reinterpret_cast<TOstrivelForm*>(GetWindowLongPtrW(window, GWLP_USERDATA));
  if (!form) return DefWindowProcW(window, message, wParam, lParam);
  if (message == WM_NCDESTROY) {
    SetWindowLongPtrW(window, GWLP_USERDATA, 0);
    form->window_ = nullptr;
    return DefWindowProcW(window, message, wParam, lParam);
  }
  // No exception may cross the system's code that called this: every failure of a command ends
  // here, is shown, and the program goes on.
  try {
    return form->OnMessage(message, wParam, lParam);
  } catch (...) {
    try {
      ReportFailure(form->dialogs_, window, std::current_exception());
    } catch (...) {
      // The report itself failed (no memory for its text): nothing more can be shown.
    }
    return 0;
  }
}

LRESULT TOstrivelForm::OnMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_COMMAND:
      OnCommand(reinterpret_cast<HWND>(lParam), HIWORD(wParam));
      return 0;
    case WM_ACTIVATE:
      if (LOWORD(wParam) == WA_INACTIVE) {
        HWND focus = GetFocus();
        if (IsChild(window_, focus)) focus_ = focus;
        return 0;
      }
      // The control that had the focus gets it back, as in a dialog.
      if (focus_ && IsWindowEnabled(focus_)) {
        SetFocus(focus_);
        return 0;
      }
      break;
    case WM_TIMER:
      if (wParam != StatusPainting::kFrameTimer) break;
      statusPainting_->FrameTimerCame();
      return 0;
    case WM_DROPFILES:
      OnDrop(reinterpret_cast<HDROP>(wParam), reinterpret_cast<HWND>(lParam));
      return 0;
    case WM_CLOSE:
      OnClose();
      return 0;
    case WM_DESTROY:
      descriptions_.Clear();
      PostQuitMessage(0);
      return 0;
    case WM_DPICHANGED: {
      const RECT* suggested = reinterpret_cast<const RECT*>(lParam);
      LayOut(LOWORD(wParam));
      SetWindowPos(window_, nullptr, suggested->left, suggested->top, 0, 0,
                   SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
      return 0;
    }
    default:
      break;
  }
  return DefWindowProcW(window_, message, wParam, lParam);
}

void TOstrivelForm::OnCommand(HWND control, WORD code) {
  if (!control) return;
  if (control == LookupListMemo && code == EN_CHANGE) lookupRows_.Forget();
  if (code != BN_CLICKED) return;
  if (control == DataBrowseButton) DataBrowseButtonClick();
  if (control == Process) ProcessClick();
  if (control == ListBrowseButton) ListBrowseButtonClick();
}

void TOstrivelForm::OnDrop(HDROP drop, HWND pathEdit) {
  const std::optional<std::wstring> file = TheOneDroppedFile(drop);
  if (!file) return;
  if (pathEdit == DataPathEdit) ChooseFile(LenderDiag, DataPathEdit, *file);
  if (pathEdit == ListPathEdit) ChooseFile(SearchDiag, ListPathEdit, *file);
}

void TOstrivelForm::OnClose() {
  // Closed while a run handles pending events: the run finishes first, then the window closes.
  if (process_.MayClose()) DestroyWindow(window_);
}

void TOstrivelForm::DataBrowseButtonClick() {
  LenderDiag.Execute(window_);
  SetWindowTextW(DataPathEdit, LenderDiag.FileName().c_str());
}

void TOstrivelForm::ProcessClick() {
  const bool closeNow =
      process_.Run(*this, [this](std::exception_ptr failure, const std::string& hint) {
        ReportFailure(dialogs_, window_, failure, hint);
      });
  if (closeNow && window_) DestroyWindow(window_);
}

void TOstrivelForm::ListBrowseButtonClick() {
  SearchDiag.Execute(window_);
  SetWindowTextW(ListPathEdit, SearchDiag.FileName().c_str());
}

std::u16string TOstrivelForm::DataPathText() { return TextOf(DataPathEdit); }

std::u16string TOstrivelForm::ListPathText() { return TextOf(ListPathEdit); }

bool TOstrivelForm::LookupListIsEmpty() { return GetWindowTextLengthW(LookupListMemo) == 0; }

std::int32_t TOstrivelForm::LookupLineCount() { return lookupRows_.Count(); }

std::u16string TOstrivelForm::LookupLine(std::int32_t index) { return lookupRows_.Row(index); }

void TOstrivelForm::SetLookupListText(std::u16string text) {
  const auto capacity =
      static_cast<std::size_t>(SendMessageW(LookupListMemo, EM_GETLIMITTEXT, 0, 0));
  if (text.size() > capacity) throw lookup::EInvalidOperation();
  // Unseen while it takes the text, the box lays its rows out without painting them.
  SendMessageW(LookupListMemo, WM_SETREDRAW, FALSE, 0);
  const bool taken = SetWindowTextW(LookupListMemo, reinterpret_cast<const wchar_t*>(text.c_str()));
  SendMessageW(LookupListMemo, WM_SETREDRAW, TRUE, 0);
  InvalidateRect(LookupListMemo, nullptr, TRUE);
  lookupRows_.Forget();
  if (!taken) throw lookup::EInvalidOperation();
}

void TOstrivelForm::SetStatus(std::u16string_view text) { statusPainting_->Show(text); }

void TOstrivelForm::ProcessPendingEvents() {
  statusPainting_->BeforePendingEvents();
  MSG message;
  while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
    if (message.message == WM_QUIT) {
      // Left for the message loop, which ends the program once the run is over.
      PostQuitMessage(static_cast<int>(message.wParam));
      return;
    }
    HandleMessage(message);
  }
}

void TOstrivelForm::ShowMessage(std::u16string_view text, std::u16string_view caption,
                                lookup::MessageIcon icon) {
  dialogs_.ShowMessage(window_, std::wstring(Wide(text)), std::wstring(Wide(caption)),
                       icon == lookup::MessageIcon::Warning ? BoxIcon::Warning : BoxIcon::None);
}

void TOstrivelForm::SetProcessEnabled(bool enabled) {
  EnableWindow(Process, enabled);
  // Disabling the button took the focus from it when it had it; it gets it back.
  if (enabled && !GetFocus() && GetActiveWindow() == window_) SetFocus(Process);
}

void RunMessageLoop(TOstrivelForm& form) {
  MSG message;
  while (GetMessageW(&message, nullptr, 0, 0) > 0) form.HandleMessage(message);
}

}  // namespace ostrivel::windows
