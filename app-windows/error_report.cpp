// The error report of the Windows window: a failure's message in an error box captioned with the
// application title.

#include "app-windows/error_report.h"

#include <algorithm>

#include "app-windows/wide_text.h"
#include "lookup/errors/failure_message.h"
#include "lookup/run/window_design.h"
#include "lookup/text/utf_text.h"

namespace ostrivel::windows {

namespace {

// Handed to lookup::ApplicationTitle as its way of lowering case, so the system's own case rules
// apply.
std::u16string ToLower(std::u16string_view text) {
  std::u16string lower(text);
  // Works in place on a counted length, so the text needs no closing NUL.
  CharLowerBuffW(reinterpret_cast<wchar_t*>(lower.data()), static_cast<DWORD>(lower.size()));
  return lower;
}

}  // namespace

std::wstring ApplicationTitle(const std::wstring& programFilePath) {
  return std::wstring(Wide(lookup::ApplicationTitle(Utf16(programFilePath), ToLower)));
}

std::wstring ApplicationTitle() {
  std::wstring path(MAX_PATH, L'\0');
  for (;;) {
    const DWORD length = GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
    // A path that does not fit is cut and gives the full buffer size, so only a smaller length
    // proves it whole: 260 of 260 means another try with 520.
    if (length < path.size()) {
      path.resize(length);
      return ApplicationTitle(path);
    }
    path.resize(path.size() * 2);
  }
}

// Returns once the box is closed; `owner` is null when the failure reached wWinMain.
void ReportFailure(Dialogs& dialogs, HWND owner, const std::exception_ptr& failure,
                   std::string_view hint) {
  const std::u16string text = lookup::FromUtf8(lookup::ErrorReportText(failure, hint));
  dialogs.ShowMessage(owner, std::wstring(Wide(text)), ApplicationTitle(), BoxIcon::Error);
}

}  // namespace ostrivel::windows
