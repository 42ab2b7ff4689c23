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
#include <utility>

#include "app/application.h"
#include "app/list_memo_text.h"
#include "app/message_box.h"
#include "app/path_drop.h"
#include "lookup/errors/errors.h"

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

template <typename Control>
Control* Place(Control* control, int x, int y, int width, int height) {
  control->setGeometry(x, y, width, height);
  return control;
}

QString ToQString(std::u16string_view text) { return QStringView(text).toString(); }

}  // namespace

TOstrivelForm::TOstrivelForm(FileDialog& fileDialog, const RecentDocuments& recentDocuments)
    : BrowseGroup(Place(new QGroupBox(QStringLiteral("Browse"), this), 2, 2, 487, 135)),
      ListGroup(Place(new QGroupBox(QStringLiteral("List"), this), 2, 139, 487, 383)),
      DataPathEdit(Place(new QLineEdit(BrowseGroup), 6, 33, 390, 21)),
      DataBrowseButton(
          Place(new QPushButton(QStringLiteral("Browse"), BrowseGroup), 402, 31, 75, 25)),
      LenderDiag(fileDialog,
                 {QStringLiteral("ZIP Files (*.zip)"), QStringLiteral("CSV Files (*.csv)")},
                 nullptr),
      LookupListMemo(Place(new ListMemo(ListGroup), 6, 22, 471, 355)),
      Process(Place(new QPushButton(QStringLiteral("Process"), this), 204, 528, 75, 25)),
      Label1(Place(new QLabel(QStringLiteral("Lender File"), BrowseGroup), 6, 13, 69, 18)),
      Label2(Place(new QLabel(QStringLiteral("Lookup File"), BrowseGroup), 6, 60, 71, 18)),
      ListPathEdit(Place(new QLineEdit(BrowseGroup), 6, 88, 390, 21)),
      ListBrowseButton(
          Place(new QPushButton(QStringLiteral("Browse"), BrowseGroup), 400, 86, 75, 25)),
      SearchDiag(fileDialog, {QStringLiteral("TXT Files (*.txt)")}, &recentDocuments),
      StatusLabel(Place(new QLabel(this), 294, 528, 190, 25)),
      statusPainting_(StatusLabel) {
  setObjectName(QStringLiteral("OstrivelForm"));
  // Controls go by their names in the window's design, so that they can be found by them.
  const std::pair<QWidget*, const char*> names[] = {{BrowseGroup, "BrowseGroup"},
                                                    {ListGroup, "ListGroup"},
                                                    {DataPathEdit, "DataPathEdit"},
                                                    {DataBrowseButton, "DataBrowseButton"},
                                                    {LookupListMemo, "LookupListMemo"},
                                                    {Process, "Process"},
                                                    {Label1, "Label1"},
                                                    {Label2, "Label2"},
                                                    {ListPathEdit, "ListPathEdit"},
                                                    {ListBrowseButton, "ListBrowseButton"},
                                                    {StatusLabel, "StatusLabel"}};
  for (const auto& [control, name] : names) control->setObjectName(QString::fromLatin1(name));

  setWindowTitle(QStringLiteral("Ostrivel"));
  setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                 Qt::WindowCloseButtonHint);
  setFixedSize(492, 568);
  setFont(TahomaFont(11));
  Label1->setFont(TahomaFont(15));
  Label2->setFont(TahomaFont(15));
  StatusLabel->setFont(TahomaFont(13));
  // A label that may change its size asks the window to lay it out again with every new text, by
  // an event that the run would then handle at every progress point.
  StatusLabel->setFixedSize(StatusLabel->size());
  // The group boxes' titles sit on their frame lines, above the controls placed inside.
  if (QStyle* groupStyle = QStyleFactory::create(QStringLiteral("Windows"))) {
    groupStyle->setParent(this);
    BrowseGroup->setStyle(groupStyle);
    ListGroup->setStyle(groupStyle);
  }

  // A screen reader names each path box by the label above it, and tells the two Browse buttons
  // apart by their descriptions. The labels' texts have no mnemonic, so being a box's buddy gives
  // them no keyboard shortcut to it.
  Label1->setBuddy(DataPathEdit);
  Label2->setBuddy(ListPathEdit);
  DataBrowseButton->setAccessibleDescription(QStringLiteral("Browse for the lender file"));
  ListBrowseButton->setAccessibleDescription(QStringLiteral("Browse for the lookup file"));

  setTabOrder(DataPathEdit, DataBrowseButton);
  setTabOrder(DataBrowseButton, ListPathEdit);
  setTabOrder(ListPathEdit, ListBrowseButton);
  setTabOrder(ListBrowseButton, LookupListMemo);
  setTabOrder(LookupListMemo, Process);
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
  const bool closeNow = process_.Run(*this, [application](std::exception_ptr failure) {
    if (!application) std::rethrow_exception(failure);
    application->ReportFailure(failure);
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

void TOstrivelForm::SetStatus(std::u16string_view text) { statusPainting_.Show(ToQString(text)); }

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
