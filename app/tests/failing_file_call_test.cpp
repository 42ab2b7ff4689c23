// The window's run with each of its file calls failing in turn, on a CSV lender file and on a ZIP
// one: whatever call fails, the folder holds a whole pair of reports, the window shows the failure
// in its error box or the total in its box, and Process is enabled again.

#include <QLineEdit>
#include <QPushButton>
#include <iostream>

#include "archive/tests/earlier_run.h"
#include "form_fixture.h"

namespace ostrivel::app {
namespace {

using lookup::testing::RunEnding;

class FailingFileCallTest : public FormTest {
 protected:
  // Runs on the lender file and "list.txt" as a user would, and tells how the window ended it.
  RunEnding Run(const QString& lender) {
    messageBoxes.boxes.clear();
    form->DataPathEdit->setText(Path(lender));
    form->ListPathEdit->setText(Path(QStringLiteral("list.txt")));
    QTest::mouseClick(form->Process, Qt::LeftButton);
    EXPECT_TRUE(form->Process->isEnabled());
    if (messageBoxes.boxes.size() != 1)
      return {true, "boxes shown: " + std::to_string(messageBoxes.boxes.size())};
    const MessageBoxAnswerer::Box& box = messageBoxes.boxes.front();
    EXPECT_EQ(box.icon == QMessageBox::Critical, box.caption != QStringLiteral("Total"));
    return {box.icon == QMessageBox::Critical, box.text.toStdString()};
  }

  void TryEveryCall(const QString& lender, bool zip) {
    const std::uint64_t calls = lookup::testing::TryEveryFailingCall(
        {folder.Path(), archive::testing::EarlierRun(zip, folder.Path()),
         [&] { return Run(lender); }});
    std::cout << "[ calls    ] the window on " << lender.toStdString() << ": " << calls
              << " file calls, each made to fail in turn\n";
  }
};

TEST_F(FailingFileCallTest, ACsvLenderFileLeavesAWholePairWhicheverCallFails) {
  TryEveryCall(QStringLiteral("lender.csv"), false);
}

TEST_F(FailingFileCallTest, AZipLenderFileLeavesAWholePairWhicheverCallFails) {
  TryEveryCall(QStringLiteral("lender.zip"), true);
}

}  // namespace
}  // namespace ostrivel::app
