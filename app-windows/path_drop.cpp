// A file dropped on a path box from the desktop, taken as if chosen with the box's browse button:
// the box passes the drop to the window, where a failure is reported as any other.

#include "app-windows/path_drop.h"

#include <commctrl.h>
#include <shellapi.h>

namespace ostrivel::windows {

namespace {

constexpr UINT_PTR kForwarding = 1;

LRESULT CALLBACK ForwardDrop(HWND pathEdit, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR,
                             DWORD_PTR) noexcept {
  if (message == WM_DROPFILES) {
    return SendMessageW(GetParent(pathEdit), WM_DROPFILES, wParam,
                        reinterpret_cast<LPARAM>(pathEdit));
  }
  if (message == WM_NCDESTROY) RemoveWindowSubclass(pathEdit, &ForwardDrop, kForwarding);
  return DefSubclassProc(pathEdit, message, wParam, lParam);
}

}  // namespace

void ChooseFile(OpenDialog& dialog, HWND pathEdit, const std::wstring& fileName) {
  dialog.Choose(fileName);
  SetWindowTextW(pathEdit, dialog.FileName().c_str());
}

void ForwardDroppedFiles(HWND pathEdit) {
  SetWindowSubclass(pathEdit, &ForwardDrop, kForwarding, 0);
  DragAcceptFiles(pathEdit, TRUE);
}

std::optional<std::wstring> TheOneDroppedFile(HDROP drop) {
  struct Release {
    HDROP drop;
    ~Release() { DragFinish(drop); }
  } release{drop};
  if (DragQueryFileW(drop, 0xFFFFFFFF, nullptr, 0) != 1) return std::nullopt;
  const UINT length = DragQueryFileW(drop, 0, nullptr, 0);
  std::wstring file(length + 1, L'\0');
  file.resize(DragQueryFileW(drop, 0, file.data(), length + 1));
  return file;
}

}  // namespace ostrivel::windows
