// The main window on Windows: its controls made and laid out as designed for the screen's
// resolution, its keyboard rules, and the window as the lookup run sees it.

#pragma once

#include <windows.h>
// The shell's declarations need those of windows.h first.
#include <shellapi.h>

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "app-windows/control_descriptions.h"
#include "app-windows/dialogs.h"
#include "app-windows/memo_rows.h"
#include "app-windows/open_dialog.h"
#include "app-windows/status_painting.h"
#include "app-windows/tahoma_font.h"
#include "lookup/lender_file/lender_table.h"
#include "lookup/reports/report_list.h"
#include "lookup/run/process_command.h"
#include "lookup/run/window.h"

namespace ostrivel::windows {

// The main window: the lender file and lookup list boxes with their browse buttons, the Process
// button and the status label. The lender table and the found and not-found lists are kept here
// for the lookup run but never shown.
class TOstrivelForm final : public lookup::Window {
 public:
  // Creates the window, hidden, laid out for `dpi` dots per inch. Every dialog and box of the
  // window is asked for through `dialogs`.
  TOstrivelForm(Dialogs& dialogs, int dpi);
  ~TOstrivelForm() override;
  TOstrivelForm(const TOstrivelForm&) = delete;
  TOstrivelForm& operator=(const TOstrivelForm&) = delete;

  HWND Handle() const { return window_; }

  // One control of the window as made from the window's design.
  struct MadeControl;

  // Shows the window where the system places it, with the focus in the lender path box.
  void Show();

  // Handles one message taken from the thread's queue, with the window's keyboard rules: Tab and
  // Shift+Tab move the focus in tab order, Escape does nothing, Enter only starts a new line in
  // the list box.
  void HandleMessage(MSG& message);

  HWND BrowseGroup = nullptr;
  HWND ListGroup = nullptr;
  // Names the list box for screen readers, which take an edit box's name from the nearest label
  // before it in the window's order. It has no size: the group box shows the same text.
  HWND ListLabel = nullptr;
  HWND DataPathEdit = nullptr;
  HWND DataBrowseButton = nullptr;
  OpenDialog LenderDiag;
  HWND LookupListMemo = nullptr;
  HWND Process = nullptr;
  HWND Label1 = nullptr;
  HWND Label2 = nullptr;
  HWND ListPathEdit = nullptr;
  HWND ListBrowseButton = nullptr;
  OpenDialog SearchDiag;

 private:
  lookup::ProcessCommand process_;

 public:
  HWND StatusLabel = nullptr;

  void DataBrowseButtonClick();
  void ProcessClick();
  void ListBrowseButtonClick();

  std::u16string DataPathText() override;
  std::u16string ListPathText() override;
  bool LookupListIsEmpty() override;
  std::int32_t LookupLineCount() override;
  std::u16string LookupLine(std::int32_t index) override;
  void SetLookupListText(std::u16string text) override;
  void SetStatus(std::u16string_view text) override;
  void ProcessPendingEvents() override;
  void ShowMessage(std::u16string_view text, std::u16string_view caption,
                   lookup::MessageIcon icon) override;
  void SetProcessEnabled(bool enabled) override;

 private:
  static LRESULT CALLBACK Thunk(HWND window, UINT message, WPARAM wParam, LPARAM lParam) noexcept;
  LRESULT OnMessage(UINT message, WPARAM wParam, LPARAM lParam);
  void OnCommand(HWND control, WORD code);
  // Files dropped on a path box: one file is taken as if chosen with the box's browse button.
  void OnDrop(HDROP drop, HWND pathEdit);
  void OnClose();

  // Creates the controls, in tab order, from the window's design.
  void CreateControls();
  // Places the window and its controls, and gives them their fonts, for `dpi` dots per inch.
  void LayOut(int dpi);

  Dialogs& dialogs_;
  ControlDescriptions descriptions_;
  // The controls as made from the window's design, in tab order.
  std::vector<MadeControl> controls_;
  HWND window_ = nullptr;
  int dpi_;
  std::unique_ptr<TahomaFont> windowFont_;
  std::unique_ptr<TahomaFont> labelFont_;
  std::unique_ptr<TahomaFont> statusFont_;
  // The list box's lines, read from it in one pass.
  MemoRows lookupRows_{nullptr};
  std::unique_ptr<StatusPainting> statusPainting_;
  // The control that had the focus when the window was last deactivated; it gets it back.
  HWND focus_ = nullptr;
};

// Handles the thread's messages for the window until it has been closed.
void RunMessageLoop(TOstrivelForm& form);

}  // namespace ostrivel::windows
