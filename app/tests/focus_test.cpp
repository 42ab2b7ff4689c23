#include <QApplication>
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

}  // namespace
}  // namespace ostrivel::app
