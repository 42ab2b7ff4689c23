// The main window: its boxes, buttons and status label laid out as designed, and the window as
// the lookup run sees it.

#pragma once

#include <QPointer>
#include <QWidget>
#include <cstdint>
#include <string>
#include <string_view>

#include "app/file_dialog.h"
#include "app/list_memo.h"
#include "app/open_dialog.h"
#include "app/recent_documents.h"
#include "app/status_painting.h"
#include "lookup/lender_file/lender_table.h"
#include "lookup/reports/report_list.h"
#include "lookup/run/process_command.h"
#include "lookup/run/window.h"

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace ostrivel::app {

// The main window: the lender file and lookup list boxes with their browse buttons, the Process
// button and the status label. The lender table and the found and not-found lists are kept here
// for the lookup run but never shown.
class TOstrivelForm : public QWidget, public lookup::Window {
  Q_OBJECT

 public:
  // Both browse dialogs ask through `fileDialog`; files chosen as lookup lists are added to
  // `recentDocuments`.
  TOstrivelForm(FileDialog& fileDialog, const RecentDocuments& recentDocuments);

  QGroupBox* BrowseGroup;
  QGroupBox* ListGroup;
  QLineEdit* DataPathEdit;
  QPushButton* DataBrowseButton;
  OpenDialog LenderDiag;
  ListMemo* LookupListMemo;
  QPushButton* Process;
  QLabel* Label1;
  QLabel* Label2;
  QLineEdit* ListPathEdit;
  QPushButton* ListBrowseButton;
  OpenDialog SearchDiag;

 private:
  lookup::ProcessCommand process_;

 public:
  QLabel* StatusLabel;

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

 protected:
  // Closing the window while a run handles pending events lets the run finish first.
  void closeEvent(QCloseEvent* event) override;

 private:
  // The control that got the focus when disabling Process took it from the button.
  QPointer<QWidget> focusTakenFromProcess_;
  StatusPainting statusPainting_;
};

}  // namespace ostrivel::app
