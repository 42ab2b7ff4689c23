// A long day in one window: a thousand runs of the lookup in one process, on small files, with
// typed and loaded lists and runs that fail, hold no more memory than the first ten did.

#include "archive/tests/long_day.h"

#include <unistd.h>

#include <QLineEdit>
#include <QPushButton>
#include <fstream>

#include "form_fixture.h"

namespace ostrivel::app {
namespace {

using archive::testing::DayRun;
using archive::testing::kDay;

// The memory the process holds, resident, in bytes.
std::int64_t ResidentBytes() {
  std::int64_t size = 0;
  std::int64_t resident = 0;
  std::ifstream("/proc/self/statm") >> size >> resident;
  return resident * sysconf(_SC_PAGESIZE);
}

// AddressSanitizer keeps freed memory from reuse for a while, so in a build with it the resident
// memory grows with every run, whatever the window holds.
#if defined(__SANITIZE_ADDRESS__)
constexpr bool kResidentMemoryTells = false;
#else
constexpr bool kResidentMemoryTells = true;
#endif

class LongDayTest : public FormTest {
 protected:
  // Runs as the clerk would, and tells whether the run ended in an error box.
  bool Run(const DayRun& run) {
    messageBoxes.boxes.clear();
    form->DataPathEdit->setText(Path(QString::fromUtf8(run.lender)));
    form->ListPathEdit->setText(*run.lookupFile ? Path(QString::fromUtf8(run.lookupFile))
                                                : QString());
    if (!*run.lookupFile) form->LookupListMemo->setPlainText(QString::fromUtf8(run.typed));
    {
      lookup::testing::FailingFileCalls faults(archive::testing::DayFaults(run));
      QTest::mouseClick(form->Process, Qt::LeftButton);
    }
    // A list that sets off a check gets the "Check the list" box after the total's.
    const auto& boxes = messageBoxes.boxes;
    const bool checked = boxes.size() == 2 && boxes.back().caption == "Check the list";
    EXPECT_EQ(boxes.size(), checked ? 2u : 1u);
    return !boxes.empty() && boxes.front().icon == QMessageBox::Critical;
  }
};

TEST_F(LongDayTest, AThousandRunsHoldNoMoreMemoryThanTheFirstTen) {
  constexpr std::int64_t kMegabyte = 1 << 20;
  archive::testing::PutDayFiles(folder.Path());
  std::int64_t afterTen = 0;
  for (int run = 0; run < archive::testing::kDayRuns; ++run) {
    const DayRun& day = kDay[run % std::size(kDay)];
    ASSERT_EQ(Run(day), day.fails) << "run " << run << " on " << day.lender;
    if (run == 9) afterTen = ResidentBytes();
  }
  if (!kResidentMemoryTells)
    GTEST_SKIP() << "the runs held; memory is not comparable under AddressSanitizer";
  EXPECT_LE(ResidentBytes() - afterTen, 4 * kMegabyte);
}

}  // namespace
}  // namespace ostrivel::app
