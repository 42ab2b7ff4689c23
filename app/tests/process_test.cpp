// The Process button in the window: the reports and total of a run, the status label painted as
// it goes, a wait for another run, missing inputs, failures, and a close during a run.

#include <QAccessible>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <cstdio>
#include <memory>

#include "form_fixture.h"
#include "lookup/platform/folder_lock.h"

namespace ostrivel::app {
namespace {

// Notes every text the status label is painted with, in order, each once, and the name a screen
// reader reads the label by as it is painted with it.
class StatusRecorder : public QObject {
 public:
  explicit StatusRecorder(QLabel* label) : label_(label) { label->installEventFilter(this); }
  std::vector<QString> texts;
  std::vector<QString> names;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (watched == label_ && event->type() == QEvent::Paint &&
        (texts.empty() || texts.back() != label_->text())) {
      texts.push_back(label_->text());
      names.push_back(QAccessible::queryAccessibleInterface(label_)->text(QAccessible::Name));
    }
    return QObject::eventFilter(watched, event);
  }

 private:
  QLabel* label_;
};

std::string FoundLine(const char* parcel, const char* totalDue) {
  char line[64];
  std::snprintf(line, sizeof line, "%s %19s\r\n", parcel, totalDue);
  return line;
}

class ProcessTest : public FormTest {
 protected:
  void SetUp() override {
    FormTest::SetUp();
    WriteFile(QStringLiteral("base.csv"),
              "parcel,totaldue,owner,mail\r\n"
              "0123-456,1532.10,Smith,a\r\n"
              "0123-457,25.00,Jones,b\r\n"
              "0123-456,10.00,Smith,c\r\n");
  }

  void WriteFile(const QString& name, const QByteArray& content) {
    QFile file(Path(name));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(content);
  }

  std::string ReadFile(const QString& name) {
    QFile file(Path(name));
    return file.open(QIODevice::ReadOnly) ? file.readAll().toStdString() : "(missing)";
  }

  void ClickProcess() { QTest::mouseClick(form->Process, Qt::LeftButton); }
};

TEST_F(ProcessTest, RunOnTypedNumbersWritesBothReportsAndShowsTheTotal) {
  form->DataPathEdit->setText(Path(QStringLiteral("base.csv")));
  form->LookupListMemo->setPlainText(QStringLiteral("0123-456\n9999\n0123-457  "));
  QString statusDuringTotal;
  messageBoxes.whileShown = [&] { statusDuringTotal = form->StatusLabel->text(); };

  ClickProcess();

  ASSERT_EQ(messageBoxes.boxes.size(), 1u);
  EXPECT_EQ(messageBoxes.boxes[0].caption, QStringLiteral("Total"));
  EXPECT_EQ(messageBoxes.boxes[0].text, QStringLiteral("Total: 1567.10"));
  EXPECT_EQ(messageBoxes.boxes[0].icon, QMessageBox::NoIcon);
  EXPECT_EQ(statusDuringTotal, QStringLiteral("Writing Files..."));
  EXPECT_EQ(ReadFile(QStringLiteral("LockBoxFile.txt")), FoundLine("0123-456", "1532.10") +
                                                             FoundLine("0123-456", "10.00") +
                                                             FoundLine("0123-457", "25.00"));
  EXPECT_EQ(ReadFile(QStringLiteral("LockBoxNotFound.txt")), "9999\r\n");
  EXPECT_EQ(form->StatusLabel->text(), QStringLiteral("Done"));
  EXPECT_TRUE(form->Process->isEnabled());
  EXPECT_EQ(form->LookupListMemo->toPlainText(), QStringLiteral("0123-456\n9999\n0123-457  "));
}

TEST_F(ProcessTest, RunOnALookupFileReplacesTheTypedList) {
  WriteFile(QStringLiteral("numbers.txt"), "0123-457\n0000\n");
  form->DataPathEdit->setText(Path(QStringLiteral("base.csv")));
  form->ListPathEdit->setText(Path(QStringLiteral("numbers.txt")));
  form->LookupListMemo->setPlainText(QStringLiteral("typed\nby hand"));

  ClickProcess();

  ASSERT_EQ(messageBoxes.boxes.size(), 1u);
  EXPECT_EQ(messageBoxes.boxes[0].text, QStringLiteral("Total: 25.00"));
  EXPECT_EQ(form->LookupListMemo->toPlainText(), QStringLiteral("0123-457\n0000\n"));
  EXPECT_EQ(ReadFile(QStringLiteral("LockBoxFile.txt")), FoundLine("0123-457", "25.00"));
  EXPECT_EQ(ReadFile(QStringLiteral("LockBoxNotFound.txt")), "0000\r\n");
}

TEST_F(ProcessTest, StatusLabelIsPaintedWithEveryStatusText) {
  std::string numbers;
  for (int i = 0; i < 25; ++i) numbers += "0123-457\n";
  WriteFile(QStringLiteral("numbers.txt"), QByteArray::fromStdString(numbers));
  form->DataPathEdit->setText(Path(QStringLiteral("base.csv")));
  form->ListPathEdit->setText(Path(QStringLiteral("numbers.txt")));
  StatusRecorder status(form->StatusLabel);

  ClickProcess();

  // "10 of 25" and "20 of 25" come within a frame of the texts before them, so they may or may
  // not be painted; every other text is, the last progress text included.
  std::vector<QString> painted = status.texts;
  std::erase_if(painted, [](const QString& text) {
    return text == QStringLiteral("10 of 25") || text == QStringLiteral("20 of 25");
  });
  const std::vector<QString> expected = {
      "Loading List...",  "Trimming Lender File...", "0 of 25", "25 of 25",
      "Writing Files...", "Freeing Memory...",       "Done"};
  EXPECT_EQ(painted, expected);
}

// A run that finds another run putting its reports in the same folder says so and keeps the
// window answering while it waits; the other run here lets go of the folder from a timer of the
// window's own thread, which fires only if the waiting run handles the window's events.
TEST_F(ProcessTest, AWaitForAnotherRunInTheFolderIsShownAndKeepsTheWindowAnswering) {
  form->DataPathEdit->setText(Path(QStringLiteral("base.csv")));
  form->LookupListMemo->setPlainText(QStringLiteral("0123-457"));
  auto otherRun = std::make_unique<lookup::FolderLock>("LockBoxFile.txt", nullptr);
  QTimer::singleShot(300, [&] { otherRun.reset(); });
  StatusRecorder status(form->StatusLabel);

  ClickProcess();

  ASSERT_EQ(messageBoxes.boxes.size(), 1u);
  EXPECT_EQ(messageBoxes.boxes[0].text, QStringLiteral("Total: 25.00"));
  EXPECT_EQ(otherRun, nullptr);
  const std::vector<QString> expected = {"Trimming Lender File...",
                                         "0 of 1",
                                         "1 of 1",
                                         "Writing Files...",
                                         "Waiting for another run in this folder...",
                                         "Writing Files...",
                                         "Freeing Memory...",
                                         "Done"};
  EXPECT_EQ(status.texts, expected);
  EXPECT_EQ(ReadFile(QStringLiteral("LockBoxFile.txt")), FoundLine("0123-457", "25.00"));
}

// The status label's accessible name is the text it was last painted with, and changes, with the
// announcement of the change, only as a new text is painted: a screen reader hears no text that
// the eye never sees.
TEST_F(ProcessTest, StatusLabelKeepsItsNameUntilAProgressTextIsPainted) {
  StatusRecorder status(form->StatusLabel);
  const auto name = [&] {
    return QAccessible::queryAccessibleInterface(form->StatusLabel)->text(QAccessible::Name);
  };
  form->SetStatus(u"0 of 30");
  form->ProcessPendingEvents();
  form->SetStatus(u"10 of 30");
  EXPECT_EQ(name(), status.texts.back());
  form->ProcessPendingEvents();
  ASSERT_TRUE(QTest::qWaitFor([&] { return status.texts.back() == QStringLiteral("10 of 30"); }))
      << "the progress text was never painted";
  EXPECT_EQ(status.names, status.texts);
  EXPECT_EQ(name(), QStringLiteral("10 of 30"));
}

TEST_F(ProcessTest, ProgressTextThatStaysLongerThanAFrameIsPainted) {
  StatusRecorder status(form->StatusLabel);
  form->SetStatus(u"0 of 30");
  form->ProcessPendingEvents();
  form->SetStatus(u"10 of 30");
  form->ProcessPendingEvents();
  // The run waits here, as it does while a browse dialog is open at a progress point.
  EXPECT_TRUE(QTest::qWaitFor([&] { return status.texts.back() == QStringLiteral("10 of 30"); }));
  EXPECT_EQ(form->StatusLabel->text(), QStringLiteral("10 of 30"));
}

TEST_F(ProcessTest, SettingTheStatusPaintsTheLabelAtOnce) {
  StatusRecorder status(form->StatusLabel);
  form->SetStatus(u"Unzipping...");
  EXPECT_EQ(status.texts, std::vector<QString>{"Unzipping..."});
}

TEST_F(ProcessTest, PendingEventsRunAtAProgressPoint) {
  bool ran = false;
  QTimer::singleShot(0, form.get(), [&] { ran = true; });
  form->ProcessPendingEvents();
  EXPECT_TRUE(ran);
}

// The run handles queued events at its progress points; a click on Process among them must not
// start a second run inside the first.
TEST_F(ProcessTest, ASecondClickDuringTheRunStartsNoNestedRun) {
  form->DataPathEdit->setText(Path(QStringLiteral("base.csv")));
  form->LookupListMemo->setPlainText(QStringLiteral("0123-457\n0000"));
  QString statusAtSecondClick;
  QTimer::singleShot(0, form.get(), [&] {
    statusAtSecondClick = form->StatusLabel->text();
    ClickProcess();
  });

  ClickProcess();

  EXPECT_EQ(statusAtSecondClick, QStringLiteral("0 of 2")) << "the click came outside the run";
  ASSERT_EQ(messageBoxes.boxes.size(), 1u);
  EXPECT_EQ(messageBoxes.boxes[0].text, QStringLiteral("Total: 25.00"));
  EXPECT_EQ(ReadFile(QStringLiteral("LockBoxFile.txt")), FoundLine("0123-457", "25.00"));
  EXPECT_TRUE(form->Process->isEnabled());
}

TEST_F(ProcessTest, MissingInputIsListedInAnErrorBox) {
  const struct {
    const char* name;
    const char* lenderPath;
    const char* listPath;
    const char* typed;
    const char* message;
  } cases[] = {
      {"nothing given", "", "", "",
       "The following Errors have occured:\n\n"
       "   - You Must Select a Lender File to Search.\n"
       "   - You Must Select a Lookup File or Type a List of Parcel Numbers.\n"},
      {"no lender file", "", "numbers.txt", "",
       "The following Errors have occured:\n\n"
       "   - You Must Select a Lender File to Search.\n"},
      {"no lookup list", "base.csv", "", "",
       "The following Errors have occured:\n\n"
       "   - You Must Select a Lookup File or Type a List of Parcel Numbers.\n"},
  };
  for (const auto& each : cases) {
    SCOPED_TRACE(each.name);
    messageBoxes.boxes.clear();
    form->SetStatus(u"Before");
    form->DataPathEdit->setText(QString::fromUtf8(each.lenderPath));
    form->ListPathEdit->setText(QString::fromUtf8(each.listPath));
    form->LookupListMemo->setPlainText(QString::fromUtf8(each.typed));

    ClickProcess();

    ASSERT_EQ(messageBoxes.boxes.size(), 1u);
    EXPECT_EQ(messageBoxes.boxes[0].caption, QStringLiteral("ERROR"));
    EXPECT_EQ(messageBoxes.boxes[0].icon, QMessageBox::Warning);
    EXPECT_EQ(messageBoxes.boxes[0].text, QString::fromUtf8(each.message));
    EXPECT_EQ(form->StatusLabel->text(), QStringLiteral("Before"));
    EXPECT_TRUE(form->Process->isEnabled());
    EXPECT_FALSE(QFile::exists(Path(QStringLiteral("LockBoxFile.txt"))));
  }
}

TEST_F(ProcessTest, FailedRunIsReportedAndLeavesTheWindowUsable) {
  form->DataPathEdit->setText(Path(QStringLiteral("missing.csv")));
  form->LookupListMemo->setPlainText(QStringLiteral("0123-457"));

  ClickProcess();

  ASSERT_EQ(messageBoxes.boxes.size(), 1u);
  EXPECT_EQ(messageBoxes.boxes[0].caption, QStringLiteral("app_tests"));
  EXPECT_EQ(messageBoxes.boxes[0].icon, QMessageBox::Critical);
  EXPECT_TRUE(messageBoxes.boxes[0].text.startsWith(
      QStringLiteral("Cannot open file \"%1\". ").arg(Path(QStringLiteral("missing.csv")))))
      << messageBoxes.boxes[0].text.toStdString();
  EXPECT_TRUE(messageBoxes.boxes[0].text.endsWith(u'.'));
  EXPECT_TRUE(form->Process->isEnabled());
  EXPECT_FALSE(QFile::exists(Path(QStringLiteral("LockBoxFile.txt"))));

  messageBoxes.boxes.clear();
  form->DataPathEdit->setText(Path(QStringLiteral("base.csv")));
  ClickProcess();
  ASSERT_EQ(messageBoxes.boxes.size(), 1u);
  EXPECT_EQ(messageBoxes.boxes[0].text, QStringLiteral("Total: 25.00"));
  EXPECT_EQ(ReadFile(QStringLiteral("LockBoxFile.txt")), FoundLine("0123-457", "25.00"));
}

TEST_F(ProcessTest, ReportsLandInTheFolderChosenDuringTheRun) {
  QDir(FolderPath()).mkpath(QStringLiteral("elsewhere"));
  const QString elsewhere = QDir(Path(QStringLiteral("elsewhere"))).canonicalPath();
  form->DataPathEdit->setText(Path(QStringLiteral("base.csv")));
  form->LookupListMemo->setPlainText(QStringLiteral("0123-457"));
  fileDialog.answers.push_back(FileChoice{elsewhere + "/list.txt", "TXT Files (*.txt)"});
  // Clicked while the run handles pending events at its first progress point.
  QTimer::singleShot(0, form->ListBrowseButton, &QPushButton::click);

  ClickProcess();

  EXPECT_EQ(form->ListPathEdit->text(), elsewhere + "/list.txt");
  EXPECT_TRUE(QFile::exists(elsewhere + "/LockBoxFile.txt"));
  EXPECT_FALSE(QFile::exists(Path(QStringLiteral("LockBoxFile.txt"))));
}

TEST_F(ProcessTest, ClosingWhileIdleClosesAtOnce) {
  EXPECT_TRUE(form->close());
  EXPECT_FALSE(form->isVisible());
}

// The run handles pending events at its progress points, and the user may close the window
// then: the run finishes, and the program ends after it.
class CloseDuringRunTest : public ProcessTest {
 protected:
  // Clicks Process inside the application's event loop, closes the window at the run's first
  // progress point, and gives the exit code of the event loop.
  int RunAndClose() {
    QTimer::singleShot(0, form.get(), [this] {
      QTimer::singleShot(0, form.get(), &QWidget::close);
      ClickProcess();
    });
    QTimer watchdog;
    watchdog.setSingleShot(true);
    QObject::connect(&watchdog, &QTimer::timeout, [] { QCoreApplication::exit(1); });
    watchdog.start(30000);
    return QCoreApplication::exec();
  }
};

TEST_F(CloseDuringRunTest, RunFinishesAndShowsItsTotalThenTheProgramEnds) {
  form->DataPathEdit->setText(Path(QStringLiteral("base.csv")));
  form->LookupListMemo->setPlainText(QStringLiteral("0123-457\n0123-456"));
  bool visibleDuringTotal = false;
  messageBoxes.whileShown = [&] { visibleDuringTotal = form->isVisible(); };

  EXPECT_EQ(RunAndClose(), 0);

  ASSERT_EQ(messageBoxes.boxes.size(), 1u);
  EXPECT_EQ(messageBoxes.boxes[0].text, QStringLiteral("Total: 1567.10"));
  EXPECT_TRUE(messageBoxes.boxes[0].answered);
  EXPECT_TRUE(visibleDuringTotal);
  EXPECT_EQ(ReadFile(QStringLiteral("LockBoxFile.txt")), FoundLine("0123-457", "25.00") +
                                                             FoundLine("0123-456", "1532.10") +
                                                             FoundLine("0123-456", "10.00"));
  EXPECT_FALSE(form->isVisible());
}

TEST_F(CloseDuringRunTest, FailureAfterTheCloseIsReportedBeforeTheProgramEnds) {
  // A folder where the found report should go makes saving it fail.
  QDir(FolderPath()).mkpath(QStringLiteral("LockBoxFile.txt"));
  form->DataPathEdit->setText(Path(QStringLiteral("base.csv")));
  form->LookupListMemo->setPlainText(QStringLiteral("0123-457"));

  EXPECT_EQ(RunAndClose(), 0);

  ASSERT_EQ(messageBoxes.boxes.size(), 1u);
  EXPECT_EQ(messageBoxes.boxes[0].icon, QMessageBox::Critical);
  EXPECT_TRUE(messageBoxes.boxes[0].text.startsWith(
      QStringLiteral("Cannot create file \"%1\"").arg(Path("LockBoxFile.txt"))))
      << messageBoxes.boxes[0].text.toStdString();
  EXPECT_FALSE(form->isVisible());
}

}  // namespace
}  // namespace ostrivel::app
