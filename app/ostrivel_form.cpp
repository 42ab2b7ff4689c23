// The main window: its boxes, buttons and status label laid out as designed, and the window as
// the lookup run sees it.

#include "app/ostrivel_form.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QFont>
#include <QFontDatabase>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QStyleFactory>
#include <limits>
#include <string_view>
#include <type_traits>
#include <utility>

#include "app/application.h"
#include "app/list_memo_text.h"
#include "app/message_box.h"
#include "app/path_drop.h"
#include "lookup/errors/errors.h"
#include "lookup/run/window_design.h"

namespace ostrivel::app {

namespace {

// Tahoma where it is installed. The usual sans-serifs run wider than Tahoma, so the one used in its
// place is narrowed to about Tahoma's widths, and the texts fit the boxes made for them. Tahoma
// itself is narrowed a little too: the boxes were laid out for its hinted widths at these small
// sizes, which are narrower than the outline widths drawn here ("Lender File" at 15 pixels is 72
// pixels wide unhinted, in a label of 69).
QFont TahomaFont(int pixelSize) {
  QFont font(QStringLiteral("Tahoma"));
  font.setStretch(94);
  if (!QFontDatabase::hasFamily(QStringLiteral("Tahoma"))) {
    font.setFamilies({QStringLiteral("DejaVu Sans")});
    font.setStyleHint(QFont::SansSerif);
    font.setStretch(80);
  }
  font.setPixelSize(pixelSize);
  return font;
}

QString ToQString(std::u16string_view text) { return QStringView(text).toString(); }

QString NameOf(std::string_view name) {
  return QString::fromLatin1(name.data(), static_cast<qsizetype>(name.size()));
}

// The control named `name` in the window's design, made in its group box, or in `window` when it
// is in none, where the design places it and with the design's text and name.
template <typename Control>
Control* Make(QWidget* window, std::string_view name) {
  const lookup::ControlDesign& design = *lookup::FindControl(name);
  QWidget* parent = window;
  if (!design.group.empty()) {
    parent = window->findChild<QWidget*>(NameOf(design.group), Qt::FindDirectChildrenOnly);
  }
  auto* control = new Control(parent);
  control->setObjectName(NameOf(design.name));
  control->setGeometry(design.x, design.y, design.width, design.height);
  if constexpr (std::is_same_v<Control, QGroupBox>) {
    control->setTitle(ToQString(design.text));
  } else if constexpr (std::is_same_v<Control, QLabel> || std::is_same_v<Control, QPushButton>) {
    control->setText(ToQString(design.text));
  }
  return control;
}

}  // namespace

TOstrivelForm::TOstrivelForm(FileDialog& fileDialog, const RecentDocuments& recentDocuments)
    : BrowseGroup(Make<QGroupBox>(this, "BrowseGroup")),
      ListGroup(Make<QGroupBox>(this, "ListGroup")),
      DataPathEdit(Make<QLineEdit>(this, "DataPathEdit")),
      DataBrowseButton(Make<QPushButton>(this, "DataBrowseButton")),
      LenderDiag(fileDialog,
                 {QStringLiteral("ZIP Files (*.zip)"), QStringLiteral("CSV Files (*.csv)")},
                 nullptr),
      LookupListMemo(Make<ListMemo>(this, "LookupListMemo")),
      Process(Make<QPushButton>(this, "Process")),
      Label1(Make<QLabel>(this, "Label1")),
      Label2(Make<QLabel>(this, "Label2")),
      ListPathEdit(Make<QLineEdit>(this, "ListPathEdit")),
      ListBrowseButton(Make<QPushButton>(this, "ListBrowseButton")),
      SearchDiag(fileDialog, {QStringLiteral("TXT Files (*.txt)")}, &recentDocuments),
      StatusLabel(Make<QLabel>(this, "StatusLabel")),
      statusPainting_(StatusLabel) {
  setObjectName(QStringLiteral("OstrivelForm"));
  setWindowTitle(ToQString(lookup::kWindowTitle));
  setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                 Qt::WindowCloseButtonHint);
  setFixedSize(lookup::kClientWidth, lookup::kClientHeight);
  setFont(TahomaFont(lookup::FontPixelSize(lookup::FontRole::Window)));
  // The group boxes' titles sit on their frame lines, above the controls placed inside.
  QStyle* groupStyle = QStyleFactory::create(QStringLiteral("Windows"));
  if (groupStyle) groupStyle->setParent(this);
  QWidget* focusBefore = nullptr;
  for (const lookup::ControlDesign& design : lookup::WindowControls()) {
    auto* control = findChild<QWidget*>(NameOf(design.name));
    if (design.font != lookup::FontRole::Window) {
      control->setFont(TahomaFont(lookup::FontPixelSize(design.font)));
    }
    if (design.kind == lookup::ControlKind::GroupBox && groupStyle) control->setStyle(groupStyle);
    // A screen reader names each path box by the label above it, and tells the two Browse buttons
    // apart by their descriptions. The labels' texts have no mnemonic, so being a box's buddy
    // gives them no keyboard shortcut to it.
    if (!design.names.empty()) {
      static_cast<QLabel*>(control)->setBuddy(findChild<QWidget*>(NameOf(design.names)));
    }
    if (!design.description.empty()) {
      control->setAccessibleDescription(ToQString(design.description));
    }
    if (lookup::TakesFocus(design.kind)) {
      if (focusBefore) setTabOrder(focusBefore, control);
      focusBefore = control;
    }
  }
  // A label that may change its size asks the window to lay it out again with every new text, by
  // an event that the run would then handle at every progress point.
  StatusLabel->setFixedSize(StatusLabel->size());
  DataPathEdit->setFocus();

  connect(DataBrowseButton, &QPushButton::clicked, this, &TOstrivelForm::DataBrowseButtonClick);
  connect(Process, &QPushButton::clicked, this, &TOstrivelForm::ProcessClick);
  connect(ListBrowseButton, &QPushButton::clicked, this, &TOstrivelForm::ListBrowseButtonClick);
  new PathDrop(LenderDiag, *DataPathEdit);
  new PathDrop(SearchDiag, *ListPathEdit);
}

void TOstrivelForm::DataBrowseButtonClick() {
  LenderDiag.Execute(this);
  DataPathEdit->setText(LenderDiag.FileName());
}

void TOstrivelForm::ProcessClick() {
  auto* application = qobject_cast<Application*>(QCoreApplication::instance());
  // Reported here rather than left to unwind through the button's own event handling, which is
  // not written for exceptions; the application's report is the same either way.
  const bool closeNow =
      process_.Run(*this, [application](std::exception_ptr failure, const std::string& hint) {
        if (!application) std::rethrow_exception(failure);
        application->ReportFailure(failure, hint);
      });
  if (closeNow) close();
}

void TOstrivelForm::ListBrowseButtonClick() {
  SearchDiag.Execute(this);
  ListPathEdit->setText(SearchDiag.FileName());
}

std::u16string TOstrivelForm::DataPathText() { return DataPathEdit->text().toStdU16String(); }

std::u16string TOstrivelForm::ListPathText() { return ListPathEdit->text().toStdU16String(); }

bool TOstrivelForm::LookupListIsEmpty() { return LookupListMemo->document()->isEmpty(); }

std::int32_t TOstrivelForm::LookupLineCount() { return LookupListMemo->RowCount(); }

std::u16string TOstrivelForm::LookupLine(std::int32_t index) {
  const QStringView row = LookupListMemo->Row(index);
  return std::u16string(row.utf16(), row.size());
}

void TOstrivelForm::SetLookupListText(std::u16string text) {
  // The box's document counts its characters in an int.
  if (text.size() >= static_cast<std::size_t>(std::numeric_limits<int>::max())) {
    throw lookup::EInvalidOperation();
  }
  QString boxText = ListMemoText(QStringView(text));
  // A long list is held three times over here; one copy fewer keeps the peak lower.
  std::u16string().swap(text);
  LookupListMemo->setPlainText(boxText);
}

void TOstrivelForm::SetStatus(std::u16string_view text) { statusPainting_.Show(text); }

void TOstrivelForm::ProcessPendingEvents() {
  statusPainting_.BeforePendingEvents();
  QCoreApplication::processEvents();
}

void TOstrivelForm::ShowMessage(std::u16string_view text, std::u16string_view caption,
                                lookup::MessageIcon icon) {
  ShowMessageBox(this, ToQString(text), ToQString(caption),
                 icon == lookup::MessageIcon::Warning ? QMessageBox::Warning : QMessageBox::NoIcon);
}

void TOstrivelForm::SetProcessEnabled(bool enabled) {
  if (!enabled) {
    const bool hadFocus = Process->hasFocus();
    Process->setEnabled(false);
    // The toolkit moves the focus off the disabled button, on to the lender path box. A keyboard
    // user who pressed it finds the focus back on it after the run, unless it was moved meanwhile.
    focusTakenFromProcess_ = hadFocus ? focusWidget() : nullptr;
    return;
  }
  Process->setEnabled(true);
  if (focusTakenFromProcess_ && focusWidget() == focusTakenFromProcess_) Process->setFocus();
  focusTakenFromProcess_ = nullptr;
}

void TOstrivelForm::closeEvent(QCloseEvent* event) {
  if (!process_.MayClose()) {
    event->ignore();
    return;
  }
  QWidget::closeEvent(event);
}

}  // namespace ostrivel::app
