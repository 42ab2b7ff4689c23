// The window's run with each of its file calls failing in turn, on a CSV lender file and on a ZIP
// one: whatever call fails, the folder holds a whole pair of reports, the window shows the failure
// in its error box or the total in its box, and Process is enabled again.

#include <iostream>

#include "archive/tests/earlier_run.h"
#include "form_fixture.h"
#include "lookup/text/wide_path.h"

namespace ostrivel::windows {
namespace {

using lookup::testing::RunEnding;

class FailingFileCallTest : public FormTest {
 protected:
  // Runs on the lender file and "list.txt" as a user would, and tells how the window ended it.
  RunEnding Run(const std::wstring& lender) {
    dialogs.boxes.clear();
    SetText(form->DataPathEdit, Path(lender));
    SetText(form->ListPathEdit, Path(L"list.txt"));
    Click(form->Process);
    EXPECT_TRUE(IsWindowEnabled(form->Process));
    if (dialogs.boxes.size() != 1) {
      return {true, "boxes shown: " + std::to_string(dialogs.boxes.size())};
    }
    const AnsweringDialogs::Box& box = dialogs.boxes.front();
    EXPECT_EQ(box.icon == BoxIcon::Error, box.caption != L"Total");
    return {box.icon == BoxIcon::Error, lookup::FromWide(box.text)};
  }

  void TryEveryCall(const std::wstring& lender, bool zip) {
    const std::uint64_t calls = lookup::testing::TryEveryFailingCall(
        {folder.Path(), archive::testing::EarlierRun(zip, folder.Path()),
         [&] { return Run(lender); }});
    std::cout << "[ calls    ] the window on " << lookup::FromWide(lender) << ": " << calls
              << " file calls, each made to fail in turn\n";
  }
};

TEST_F(FailingFileCallTest, ACsvLenderFileLeavesAWholePairWhicheverCallFails) {
  TryEveryCall(L"lender.csv", false);
}

TEST_F(FailingFileCallTest, AZipLenderFileLeavesAWholePairWhicheverCallFails) {
  TryEveryCall(L"lender.zip", true);
}

}  // namespace
}  // namespace ostrivel::windows
