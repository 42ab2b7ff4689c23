// The "Check the list" box in the window: shown after the Total box for a run whose list sets off
// checks, with the checks the run found, and for no other run; and the hint that the error report
// shows below a failure's message.

#include <QApplication>
#include <QCoreApplication>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <string>
#include <string_view>
#include <vector>

#include "form_fixture.h"
#include "lookup/checks/list_checks.h"
#include "lookup/errors/failure_message.h"
#include "lookup/run/process_click.h"
#include "lookup/tests/recording_window.h"

namespace ostrivel::app {
namespace {

using lookup::CheckKind;

// What the run itself gives for the lender file and the lookup file, or the typed list: the
// window's boxes must show it as it is.
lookup::RunResult CoreRun(const QString& lenderPath, const QString& listPath,
                          const QString& typed = {}) {
  lookup::testing::RecordingWindow window;
  window.dataPath = lenderPath.toStdU16String();
  window.listPath = listPath.toStdU16String();
  // The list box's lines, with the line breaks that the plain list breaks at.
  window.list.SetText(QString(typed).replace(u'\n', QStringLiteral("\r\n")).toStdU16String());
  return lookup::ProcessClickResult(window);
}

// The kinds of the checks by their names, which a failed expectation shows.
std::vector<std::string_view> KindsOf(const std::vector<lookup::ListCheck>& checks) {
  std::vector<std::string_view> kinds;
  for (const lookup::ListCheck& check : checks) kinds.push_back(lookup::CheckKindName(check.kind));
  return kinds;
}

class CheckBoxTest : public FormTest {
 protected:
  void WriteFile(const QString& name, const QByteArray& content) {
    QFile file(Path(name));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(content);
  }

  // Copies a file of the project's examples into the test's folder: a ZIP lender file is
  // extracted beside itself.
  QString Example(const QString& name) {
    const QString copy = Path(name);
    EXPECT_TRUE(QFile::copy(QCoreApplication::applicationDirPath() + "/examples/" + name, copy))
        << name.toStdString();
    return copy;
  }

  // Clicks Process, noting for each box how many message boxes were up while it was shown.
  void ClickProcess() {
    messageBoxes.whileShown = [this] {
      int shown = 0;
      for (QWidget* widget : QApplication::topLevelWidgets()) {
        shown += qobject_cast<QMessageBox*>(widget) && widget->isVisible();
      }
      boxesUp.push_back(shown);
    };
    QTest::mouseClick(form->Process, Qt::LeftButton);
  }

  // The run's boxes were the Total box, then on its own the box that tells `checks`.
  void ExpectTotalThenChecks(const std::vector<lookup::ListCheck>& checks) {
    ASSERT_EQ(messageBoxes.boxes.size(), 2u);
    EXPECT_EQ(messageBoxes.boxes[0].caption, QStringLiteral("Total"));
    const MessageBoxAnswerer::Box& box = messageBoxes.boxes[1];
    EXPECT_EQ(box.caption, QStringLiteral("Check the list"));
    EXPECT_EQ(box.icon, QMessageBox::Warning);
    EXPECT_EQ(box.text.toStdString(), lookup::ChecksText(checks));
    EXPECT_FALSE(box.text.isEmpty());
    EXPECT_TRUE(box.answered);
    EXPECT_EQ(boxesUp, (std::vector<int>{1, 1})) << "the Total box was still up";
    EXPECT_EQ(form->StatusLabel->text(), QStringLiteral("Done"));
    EXPECT_TRUE(form->Process->isEnabled());
  }

  std::vector<int> boxesUp;
};

// The examples' list holds a number listed twice and two numbers of the county's file typed
// otherwise: one without its punctuation, one after a space.
TEST_F(CheckBoxTest, ExamplesListSetsOffItsChecksWithEitherExampleLenderFile) {
  const QString list = Example(QStringLiteral("parcels-to-check.txt"));
  for (const QString& lender : {QStringLiteral("county.csv"), QStringLiteral("county.zip")}) {
    SCOPED_TRACE(lender.toStdString());
    messageBoxes.boxes.clear();
    boxesUp.clear();
    const QString lenderPath = Example(lender);
    const std::vector<lookup::ListCheck> checks = CoreRun(lenderPath, list).checks;
    EXPECT_EQ(KindsOf(checks),
              (std::vector<std::string_view>{"listed-more-than-once", "near-match"}));
    form->DataPathEdit->setText(lenderPath);
    form->ListPathEdit->setText(list);

    ClickProcess();

    ExpectTotalThenChecks(checks);
  }
}

TEST_F(CheckBoxTest, EachOtherCheckIsShownInTheBox) {
  WriteFile(QStringLiteral("base.csv"),
            "parcel,totaldue,owner,mail\r\n"
            "0123-456,1532.10,Smith,a\r\n"
            "0123-457,\"$1,234.56\",Jones,b\r\n");
  const struct {
    const char* name;
    const char* typed;
    CheckKind kind;
  } cases[] = {
      {"no number found", "9999\n8888", CheckKind::NothingFound},
      {"no number in the list", "  \n\n   ", CheckKind::NoNumbers},
      {"an amount read only in part", "0123-457", CheckKind::PartlyRead},
  };
  for (const auto& each : cases) {
    SCOPED_TRACE(each.name);
    messageBoxes.boxes.clear();
    boxesUp.clear();
    const QString typed = QString::fromUtf8(each.typed);
    const std::vector<lookup::ListCheck> checks =
        CoreRun(Path(QStringLiteral("base.csv")), {}, typed).checks;
    EXPECT_EQ(KindsOf(checks), std::vector<std::string_view>{lookup::CheckKindName(each.kind)});
    form->DataPathEdit->setText(Path(QStringLiteral("base.csv")));
    form->LookupListMemo->setPlainText(typed);

    ClickProcess();

    ExpectTotalThenChecks(checks);
  }
}

// Neighbours of the checks that must not fire: a number with two rows in the lender file, a
// number not found that matches no row however it is written, a number found after the trailing
// blanks the run trims.
TEST_F(CheckBoxTest, RunThatSetsOffNoCheckShowsTheTotalAlone) {
  WriteFile(QStringLiteral("base.csv"),
            "parcel,totaldue,owner,mail\r\n"
            "0123-456,1532.10,Smith,a\r\n"
            "0123-457,25.00,Jones,b\r\n"
            "0123-456,10.00,Smith,c\r\n");
  form->DataPathEdit->setText(Path(QStringLiteral("base.csv")));
  form->LookupListMemo->setPlainText(QStringLiteral("0123-456\n9999\n0123-457  "));

  ClickProcess();

  ASSERT_EQ(messageBoxes.boxes.size(), 1u);
  EXPECT_EQ(messageBoxes.boxes[0].caption, QStringLiteral("Total"));
  EXPECT_EQ(messageBoxes.boxes[0].text, QStringLiteral("Total: 1567.10"));
  EXPECT_EQ(form->StatusLabel->text(), QStringLiteral("Done"));
}

// A lender file without "owner" fails with the system's own message, which stays as it was; the
// run's hint follows it below a blank line.
TEST_F(CheckBoxTest, ErrorReportShowsTheHintBelowTheMessage) {
  WriteFile(QStringLiteral("no-owner.csv"),
            "parcel,totaldue,name,mail\r\n"
            "0123-456,1532.10,Smith,a\r\n");
  const lookup::RunResult core =
      CoreRun(Path(QStringLiteral("no-owner.csv")), {}, QStringLiteral("0123-456"));
  ASSERT_TRUE(core.failure);
  EXPECT_NE(core.failureHint, "") << "the run gave no hint for a lender file without \"owner\"";
  form->DataPathEdit->setText(Path(QStringLiteral("no-owner.csv")));
  form->LookupListMemo->setPlainText(QStringLiteral("0123-456"));

  ClickProcess();

  ASSERT_EQ(messageBoxes.boxes.size(), 1u);
  EXPECT_EQ(messageBoxes.boxes[0].caption, QStringLiteral("app_tests"));
  EXPECT_EQ(messageBoxes.boxes[0].icon, QMessageBox::Critical);
  EXPECT_EQ(messageBoxes.boxes[0].text, QStringLiteral("List index out of bounds (-1)\n\n") +
                                            QString::fromStdString(core.failureHint));
  EXPECT_TRUE(form->Process->isEnabled());
}

}  // namespace
}  // namespace ostrivel::app
