// ostrivel.exe: the window on Windows, laid out for the screen's resolution and opened with the
// lender file and lookup file it is given.

#include <windows.h>
// The common controls' declarations need those of windows.h first.
#include <commctrl.h>

#include <string>
#include <vector>

#include "app-windows/dialogs.h"
#include "app-windows/error_report.h"
#include "app-windows/given_files.h"
#include "app-windows/ostrivel_form.h"
#include "app-windows/standard_output.h"
#include "lookup/run/window_command_line.h"

namespace {

// The screen's dots per inch, for which the window is laid out when it is created.
int ScreenDpi() {
  using GetDpiForSystemFunction = UINT(WINAPI*)();
  // Present from Windows 10 1607 on; earlier systems tell it through the screen's device context.
  if (const HMODULE user32 = GetModuleHandleW(L"user32.dll")) {
    if (const auto getDpiForSystem = reinterpret_cast<GetDpiForSystemFunction>(
            reinterpret_cast<void*>(GetProcAddress(user32, "GetDpiForSystem")))) {
      return static_cast<int>(getDpiForSystem());
    }
  }
  const HDC screen = GetDC(nullptr);
  const int dpi = GetDeviceCaps(screen, LOGPIXELSX);
  ReleaseDC(nullptr, screen);
  return dpi > 0 ? dpi : 96;
}

void Run(ostrivel::windows::Dialogs& dialogs, const std::vector<std::wstring>& files) {
  const INITCOMMONCONTROLSEX controls{sizeof(INITCOMMONCONTROLSEX), ICC_STANDARD_CLASSES};
  InitCommonControlsEx(&controls);
  ostrivel::windows::TOstrivelForm OstrivelForm(dialogs, ScreenDpi());
  ostrivel::windows::OpenGivenFiles(OstrivelForm, files);
  OstrivelForm.Show();
  ostrivel::windows::RunMessageLoop(OstrivelForm);
}

}  // namespace

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int) {
  const std::vector<std::wstring> files = ostrivel::windows::CommandLineFiles();
  std::vector<std::u16string> arguments;
  for (const std::wstring& file : files) arguments.emplace_back(file.begin(), file.end());
  if (const auto answer = ostrivel::lookup::WindowCommandLineAnswer(arguments, OSTRIVEL_VERSION)) {
    return ostrivel::windows::WriteStandardOutput(*answer) ? 0 : 1;
  }
  ostrivel::windows::SystemDialogs dialogs;
  try {
    Run(dialogs, files);
  } catch (...) {
    ostrivel::windows::ReportFailure(dialogs, nullptr, std::current_exception());
  }
  return 0;
}
