// A long day in one window: a thousand runs of the lookup in one process, on small files, with
// typed and loaded lists and runs that fail, hold no more memory than the first ten did, and no
// more handles.

#include <windows.h>
// The process's memory counters need the declarations of windows.h first.
#include <psapi.h>

#include <cstdint>

#include "archive/tests/long_day.h"
#include "form_fixture.h"
#include "lookup/text/wide_path.h"

namespace ostrivel::windows {
namespace {

using archive::testing::DayRun;
using archive::testing::kDay;

// What the process holds: its private memory in bytes, and its handles of the kernel, of windows
// and of drawing.
struct Holdings {
  std::int64_t memory = 0;
  DWORD handles = 0;
  DWORD windowObjects = 0;
  DWORD drawingObjects = 0;
};

// Wine keeps no count of a process's handles (GetProcessHandleCount gives 0 there), so each value
// a handle can have is asked about instead, up to a bound far above what this process holds: the
// system gives out the lowest free multiple of four.
DWORD OpenHandles() {
  constexpr std::uintptr_t kBound = 4 * 8192;
  DWORD open = 0;
  for (std::uintptr_t value = 4; value < kBound; value += 4) {
    DWORD flags = 0;
    open += GetHandleInformation(reinterpret_cast<HANDLE>(value), &flags) ? 1 : 0;
  }
  return open;
}

// The private memory is the commit charge, which Wine gives only as the page file usage, as the
// system has always given it too. Wine counts no window or drawing objects; Windows does.
Holdings ProcessHoldings() {
  Holdings holdings;
  PROCESS_MEMORY_COUNTERS counters{};
  counters.cb = sizeof counters;
  GetProcessMemoryInfo(GetCurrentProcess(), &counters, sizeof counters);
  holdings.memory = static_cast<std::int64_t>(counters.PagefileUsage);
  holdings.handles = OpenHandles();
  holdings.windowObjects = GetGuiResources(GetCurrentProcess(), GR_USEROBJECTS);
  holdings.drawingObjects = GetGuiResources(GetCurrentProcess(), GR_GDIOBJECTS);
  return holdings;
}

class LongDayTest : public FormTest {
 protected:
  // Runs as the clerk would, and tells whether the run ended in an error box.
  bool Run(const DayRun& run) {
    dialogs.boxes.clear();
    SetText(form->DataPathEdit, Path(lookup::ToWide(run.lender)));
    SetText(form->ListPathEdit, *run.lookupFile ? Path(lookup::ToWide(run.lookupFile)) : L"");
    if (!*run.lookupFile) {
      std::wstring typed = lookup::ToWide(run.typed);
      for (std::size_t at = 0; (at = typed.find(L'\n', at)) != std::wstring::npos; at += 2) {
        typed.insert(at, 1, L'\r');
      }
      SetText(form->LookupListMemo, typed);
    }
    {
      lookup::testing::FailingFileCalls faults(archive::testing::DayFaults(run));
      Click(form->Process);
    }
    Pump();
    // A list that sets off a check gets the "Check the list" box after the total's.
    const auto& boxes = dialogs.boxes;
    const bool checked = boxes.size() == 2 && boxes.back().caption == L"Check the list";
    EXPECT_EQ(boxes.size(), checked ? 2u : 1u);
    return !boxes.empty() && boxes.front().icon == BoxIcon::Error;
  }
};

TEST_F(LongDayTest, AThousandRunsHoldNoMoreMemoryOrHandlesThanTheFirstTen) {
  constexpr std::int64_t kMegabyte = 1 << 20;
  archive::testing::PutDayFiles(folder.Path());
  Holdings afterTen;
  for (int run = 0; run < archive::testing::kDayRuns; ++run) {
    const DayRun& day = kDay[run % std::size(kDay)];
    ASSERT_EQ(Run(day), day.fails) << "run " << run << " on " << day.lender;
    if (run == 9) afterTen = ProcessHoldings();
  }
  const Holdings last = ProcessHoldings();
  EXPECT_GT(afterTen.memory, 0);
  EXPECT_GT(afterTen.handles, 0u);
  EXPECT_LE(last.memory - afterTen.memory, 4 * kMegabyte);
  // A handle leaked a run would show as about 990 more; a few that the system opens once, later
  // in the day (a cache, a worker thread), are no leak.
  constexpr DWORD kOnceOpened = 8;
  EXPECT_LE(last.handles, afterTen.handles + kOnceOpened);
  EXPECT_LE(last.windowObjects, afterTen.windowObjects);
  EXPECT_LE(last.drawingObjects, afterTen.drawingObjects);
}

}  // namespace
}  // namespace ostrivel::windows
