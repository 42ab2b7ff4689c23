// The window at the keyboard: where the focus starts, the order Tab takes, keys that must do
// nothing, and a whole run made without a mouse.

#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "form_fixture.h"

namespace ostrivel::app {
namespace {

class FocusTest : public FormTest {
 protected:
  void SetUp() override {
    FormTest::SetUp();
    form->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
  }
};

TEST_F(FocusTest, StartsInTheLenderPathBox) {
  EXPECT_EQ(QApplication::focusWidget(), form->DataPathEdit);
}

TEST_F(FocusTest, TabCyclesThePathBoxesButtonsListAndProcess) {
  const std::vector<QWidget*> cycle = {form->DataPathEdit,   form->DataBrowseButton,
                                       form->ListPathEdit,   form->ListBrowseButton,
                                       form->LookupListMemo, form->Process};
  for (std::size_t step = 1; step <= 2 * cycle.size(); ++step) {
    SCOPED_TRACE(step);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), cycle[step % cycle.size()]);
  }
}

TEST_F(FocusTest, ShiftTabGoesBack) {
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
  EXPECT_EQ(QApplication::focusWidget(), form->Process);
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
  EXPECT_EQ(QApplication::focusWidget(), form->LookupListMemo);
}

TEST_F(FocusTest, EnterInTheListBoxStartsANewLine) {
  form->LookupListMemo->setFocus();
  QTest::keyClicks(form->LookupListMemo, QStringLiteral("A1"));
  QTest::keyClick(form->LookupListMemo, Qt::Key_Return);
  QTest::keyClicks(form->LookupListMemo, QStringLiteral("B2"));
  EXPECT_EQ(form->LookupListMemo->toPlainText(), QStringLiteral("A1\nB2"));
  EXPECT_EQ(QApplication::focusWidget(), form->LookupListMemo);
}

// No button is a default or cancel button: Enter and Escape start no run and open no dialog,
// wherever the focus is.
TEST_F(FocusTest, EnterAndEscapeTriggerNothing) {
  for (QWidget* control :
       std::vector<QWidget*>{form->DataPathEdit, form->DataBrowseButton, form->ListPathEdit,
                             form->ListBrowseButton, form->Process}) {
    SCOPED_TRACE(control->objectName().toStdString());
    control->setFocus();
    for (Qt::Key key : {Qt::Key_Return, Qt::Key_Enter, Qt::Key_Escape}) {
      QTest::keyClick(control, key);
    }
  }
  EXPECT_TRUE(fileDialog.requests.empty());
  EXPECT_TRUE(messageBoxes.boxes.empty());
  EXPECT_TRUE(form->isVisible());
}

// The window as a user without a mouse has it: its boxes answered with Enter. The open dialogs
// are answered in the user's place.
class KeyboardRunTest : public FocusTest {
 protected:
  void SetUp() override {
    FocusTest::SetUp();
    messageBoxes.byKeyboard = true;
  }

  // Presses the key where the focus is. A closed box leaves the window inactive here, as there is
  // no window manager to hand the activation back: the test does that in its place.
  void Press(Qt::Key key) {
    form->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    QTest::keyClick(QApplication::focusWidget(), key);
  }
};

// Every step of a run with the keyboard alone: Tab to each control in turn, Space on the buttons,
// Enter on each box.
TEST_F(KeyboardRunTest, ARunIsMadeWithTheKeyboardAlone) {
  QFile lender(Path(QStringLiteral("base.csv")));
  ASSERT_TRUE(lender.open(QIODevice::WriteOnly));
  lender.write("parcel,totaldue,owner\r\n0123-456,1532.10,Smith\r\n");
  lender.close();
  QFile lookup(Path(QStringLiteral("parcels.txt")));
  ASSERT_TRUE(lookup.open(QIODevice::WriteOnly));
  lookup.write("0123-456\r\n9999\r\n");
  lookup.close();
  fileDialog.answers = {FileChoice{Path(QStringLiteral("base.csv")), {}},
                        FileChoice{Path(QStringLiteral("parcels.txt")), {}}};

  // Process with nothing chosen: the box that lists what is missing.
  for (int tab = 0; tab < 5; ++tab) Press(Qt::Key_Tab);
  ASSERT_EQ(QApplication::focusWidget(), form->Process);
  Press(Qt::Key_Space);
  ASSERT_EQ(messageBoxes.boxes.size(), 1u);
  EXPECT_EQ(messageBoxes.boxes[0].caption, QStringLiteral("ERROR"));
  EXPECT_TRUE(messageBoxes.boxes[0].answered);

  Press(Qt::Key_Tab);
  Press(Qt::Key_Tab);
  ASSERT_EQ(QApplication::focusWidget(), form->DataBrowseButton);
  Press(Qt::Key_Space);
  EXPECT_EQ(form->DataPathEdit->text(), Path(QStringLiteral("base.csv")));

  Press(Qt::Key_Tab);
  Press(Qt::Key_Tab);
  ASSERT_EQ(QApplication::focusWidget(), form->ListBrowseButton);
  Press(Qt::Key_Space);
  EXPECT_EQ(form->ListPathEdit->text(), Path(QStringLiteral("parcels.txt")));

  Press(Qt::Key_Tab);
  Press(Qt::Key_Tab);
  ASSERT_EQ(QApplication::focusWidget(), form->Process);
  Press(Qt::Key_Space);
  ASSERT_EQ(messageBoxes.boxes.size(), 2u);
  EXPECT_EQ(messageBoxes.boxes[1].text, QStringLiteral("Total: 1532.10"));
  EXPECT_TRUE(messageBoxes.boxes[1].answered);
  EXPECT_EQ(fileDialog.requests.size(), 2u);
  EXPECT_EQ(form->StatusLabel->text(), QStringLiteral("Done"));
  // The focus is back on Process, ready for the next run.
  EXPECT_EQ(form->focusWidget(), form->Process);
}

}  // namespace
}  // namespace ostrivel::app
