// The fixture of the Windows window tests: the real main window, shown in a fresh folder, its
// dialogs answered by the test and its messages handled as the program's loop would.

#pragma once

#include <gtest/gtest.h>
#include <windows.h>

#include <filesystem>
#include <memory>
#include <string>

#include "answering_dialogs.h"
#include "app-windows/ostrivel_form.h"
#include "lookup/tests/temp_folder.h"

namespace ostrivel::windows {

inline void SetText(HWND control, const std::wstring& text) {
  SendMessageW(control, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text.c_str()));
}

inline std::wstring TextOf(HWND control) {
  std::wstring text(static_cast<std::size_t>(GetWindowTextLengthW(control)) + 1, L'\0');
  text.resize(static_cast<std::size_t>(
      GetWindowTextW(control, text.data(), static_cast<int>(text.size()))));
  return text;
}

inline void Click(HWND button) { SendMessageW(button, BM_CLICK, 0, 0); }

// The real main window, shown, in a fresh folder that is also the current directory. Its dialogs
// and boxes are answered by the test, which drives it with messages as the system would.
class FormTest : public ::testing::Test {
 protected:
  void SetUp() override {
    form = std::make_unique<TOstrivelForm>(dialogs, 96);
    form->Show();
    SetForegroundWindow(form->Handle());
    Pump();
  }

  void TearDown() override {
    form.reset();
    // The closed window asked the program to end; the next test's window goes on.
    MSG message;
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
    }
  }

  // Handles every queued message as the program's message loop would.
  void Pump() {
    MSG message;
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
      if (message.message == WM_QUIT) {
        quitPosted = true;
        continue;
      }
      form->HandleMessage(message);
    }
  }

  std::wstring Path(const std::wstring& name) const { return (folder.Path() / name).wstring(); }

  lookup::testing::TempFolder folder;
  AnsweringDialogs dialogs;
  std::unique_ptr<TOstrivelForm> form;
  bool quitPosted = false;
};

}  // namespace ostrivel::windows
