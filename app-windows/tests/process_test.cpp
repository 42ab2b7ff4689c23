// The Process button in the Windows window: the reports and total of a run, its status texts, a
// wait for another run, typing during a run, missing inputs, failures, and a close during a run.

#include <windows.h>
// The common controls' declarations need those of windows.h first.
#include <commctrl.h>

#include <algorithm>
#include <cstdio>
#include <memory>

#include "form_fixture.h"
#include "lookup/platform/folder_lock.h"

namespace ostrivel::windows {
namespace {

// Notes every text the status label is given, in order.
class StatusRecorder {
 public:
  explicit StatusRecorder(HWND label) : label_(label) {
    SetWindowSubclass(label_, &StatusRecorder::Procedure, 1, reinterpret_cast<DWORD_PTR>(this));
  }
  ~StatusRecorder() { RemoveWindowSubclass(label_, &StatusRecorder::Procedure, 1); }
  StatusRecorder(const StatusRecorder&) = delete;
  StatusRecorder& operator=(const StatusRecorder&) = delete;

  std::vector<std::wstring> texts;

 private:
  static LRESULT CALLBACK Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam,
                                    UINT_PTR, DWORD_PTR self) {
    if (message == WM_SETTEXT) {
      reinterpret_cast<StatusRecorder*>(self)->texts.push_back(
          reinterpret_cast<const wchar_t*>(lParam));
    }
    return DefSubclassProc(window, message, wParam, lParam);
  }

  HWND label_;
};

// How many pixels of the control's client area differ from the window's background.
int DrawnPixels(HWND control) {
  RECT client{};
  GetClientRect(control, &client);
  const HDC dc = GetDC(control);
  const COLORREF background = GetSysColor(COLOR_BTNFACE);
  int drawn = 0;
  for (int y = 0; y < client.bottom; ++y) {
    for (int x = 0; x < client.right; ++x) drawn += GetPixel(dc, x, y) != background;
  }
  ReleaseDC(control, dc);
  return drawn;
}

std::string FoundLine(const char* parcel, const char* totalDue) {
  char line[64];
  std::snprintf(line, sizeof line, "%s %19s\r\n", parcel, totalDue);
  return line;
}

class ProcessTest : public FormTest {
 protected:
  void SetUp() override {
    FormTest::SetUp();
    folder.Write("base.csv",
                 "parcel,totaldue,owner,mail\r\n"
                 "0123-456,1532.10,Smith,a\r\n"
                 "0123-457,25.00,Jones,b\r\n"
                 "0123-456,10.00,Smith,c\r\n");
  }

  void ClickProcess() { Click(form->Process); }
};

TEST_F(ProcessTest, RunOnTypedNumbersWritesBothReportsAndShowsTheTotal) {
  SetText(form->DataPathEdit, Path(L"base.csv"));
  SetText(form->LookupListMemo, L"0123-456\r\n9999\r\n0123-457  ");
  std::wstring statusDuringTotal;
  dialogs.whileShown = [&] { statusDuringTotal = TextOf(form->StatusLabel); };

  ClickProcess();

  ASSERT_EQ(dialogs.boxes.size(), 1u);
  EXPECT_EQ(dialogs.boxes[0].caption, L"Total");
  EXPECT_EQ(dialogs.boxes[0].text, L"Total: 1567.10");
  EXPECT_EQ(dialogs.boxes[0].icon, BoxIcon::None);
  EXPECT_EQ(statusDuringTotal, L"Writing Files...");
  EXPECT_EQ(folder.Read("LockBoxFile.txt"), FoundLine("0123-456", "1532.10") +
                                                FoundLine("0123-456", "10.00") +
                                                FoundLine("0123-457", "25.00"));
  EXPECT_EQ(folder.Read("LockBoxNotFound.txt"), "9999\r\n");
  EXPECT_EQ(TextOf(form->StatusLabel), L"Done");
  EXPECT_TRUE(IsWindowEnabled(form->Process));
  EXPECT_EQ(TextOf(form->LookupListMemo), L"0123-456\r\n9999\r\n0123-457  ");
}

TEST_F(ProcessTest, RunOnALookupFileReplacesTheTypedList) {
  folder.Write("numbers.txt", "0123-457\n0000\n");
  SetText(form->DataPathEdit, Path(L"base.csv"));
  SetText(form->ListPathEdit, Path(L"numbers.txt"));
  SetText(form->LookupListMemo, L"typed\r\nby hand");

  ClickProcess();

  ASSERT_EQ(dialogs.boxes.size(), 1u);
  EXPECT_EQ(dialogs.boxes[0].text, L"Total: 25.00");
  EXPECT_EQ(TextOf(form->LookupListMemo), L"0123-457\r\n0000\r\n");
  EXPECT_EQ(folder.Read("LockBoxFile.txt"), FoundLine("0123-457", "25.00"));
  EXPECT_EQ(folder.Read("LockBoxNotFound.txt"), "0000\r\n");
}

TEST_F(ProcessTest, ASecondRunWritesOnlyItsOwnLines) {
  SetText(form->DataPathEdit, Path(L"base.csv"));
  SetText(form->LookupListMemo, L"0123-456");
  ClickProcess();
  SetText(form->LookupListMemo, L"0123-457\r\n42");
  ClickProcess();
  ASSERT_EQ(dialogs.boxes.size(), 2u);
  EXPECT_EQ(dialogs.boxes[1].text, L"Total: 25.00");
  EXPECT_EQ(folder.Read("LockBoxFile.txt"), FoundLine("0123-457", "25.00"));
  EXPECT_EQ(folder.Read("LockBoxNotFound.txt"), "42\r\n");
}

TEST_F(ProcessTest, StatusTextsFollowTheRun) {
  std::string numbers;
  for (int i = 0; i < 25; ++i) numbers += "0123-457\n";
  folder.Write("numbers.txt", numbers);
  SetText(form->DataPathEdit, Path(L"base.csv"));
  SetText(form->ListPathEdit, Path(L"numbers.txt"));
  StatusRecorder status(form->StatusLabel);

  ClickProcess();

  const std::vector<std::wstring> expected = {L"Loading List...",
                                              L"Trimming Lender File...",
                                              L"0 of 25",
                                              L"10 of 25",
                                              L"20 of 25",
                                              L"25 of 25",
                                              L"Writing Files...",
                                              L"Freeing Memory...",
                                              L"Done"};
  EXPECT_EQ(status.texts, expected);
}

// The lock that another run holds on the test's folder, let go by a timer of the window's thread.
std::unique_ptr<lookup::FolderLock> otherRun;

// A run that finds another run putting its reports in the same folder says so and keeps the
// window answering while it waits: the other run lets go of the folder from a timer, which fires
// only if the waiting run handles the window's messages.
TEST_F(ProcessTest, AWaitForAnotherRunInTheFolderIsShownAndKeepsTheWindowAnswering) {
  SetText(form->DataPathEdit, Path(L"base.csv"));
  SetText(form->LookupListMemo, L"0123-457");
  otherRun = std::make_unique<lookup::FolderLock>("LockBoxFile.txt", nullptr);
  const UINT_PTR timer = SetTimer(nullptr, 0, 300, [](HWND, UINT, UINT_PTR id, DWORD) {
    KillTimer(nullptr, id);
    otherRun.reset();
  });
  StatusRecorder status(form->StatusLabel);

  ClickProcess();

  KillTimer(nullptr, timer);
  ASSERT_EQ(dialogs.boxes.size(), 1u);
  EXPECT_EQ(dialogs.boxes[0].text, L"Total: 25.00");
  EXPECT_EQ(otherRun, nullptr);
  std::vector<std::wstring> shown = status.texts;
  shown.erase(std::unique(shown.begin(), shown.end()), shown.end());
  const std::vector<std::wstring> expected = {L"Trimming Lender File...",
                                              L"0 of 1",
                                              L"1 of 1",
                                              L"Writing Files...",
                                              L"Waiting for another run in this folder...",
                                              L"Writing Files...",
                                              L"Freeing Memory...",
                                              L"Done"};
  EXPECT_EQ(shown, expected);
  EXPECT_EQ(folder.Read("LockBoxFile.txt"), FoundLine("0123-457", "25.00"));
}

TEST_F(ProcessTest, SettingTheStatusPaintsTheLabelAtOnce) {
  ASSERT_EQ(DrawnPixels(form->StatusLabel), 0);
  form->SetStatus(u"Unzipping...");
  // Drawn before the call returns, with no repaint left for later.
  EXPECT_FALSE(GetUpdateRect(form->StatusLabel, nullptr, FALSE));
  EXPECT_GT(DrawnPixels(form->StatusLabel), 0);
}

// The run handles queued messages at its progress points; a click on Process among them must not
// start a second run inside the first.
TEST_F(ProcessTest, ASecondClickDuringTheRunStartsNoNestedRun) {
  SetText(form->DataPathEdit, Path(L"base.csv"));
  SetText(form->LookupListMemo, L"0123-457\r\n0000");
  PostMessageW(form->Process, BM_CLICK, 0, 0);

  ClickProcess();

  ASSERT_EQ(dialogs.boxes.size(), 1u);
  EXPECT_EQ(dialogs.boxes[0].text, L"Total: 25.00");
  EXPECT_EQ(folder.Read("LockBoxFile.txt"), FoundLine("0123-457", "25.00"));
  EXPECT_TRUE(IsWindowEnabled(form->Process));
}

// Lines are read from the box as their turn comes, so typing while the run handles pending
// messages changes the lines not yet looked up; the line count stays as it was read.
TEST_F(ProcessTest, TypingDuringTheRunReachesTheLinesNotYetLookedUp) {
  SetText(form->DataPathEdit, Path(L"base.csv"));
  SetText(form->LookupListMemo, L"9999\r\n0000");
  SetFocus(form->LookupListMemo);
  SendMessageW(form->LookupListMemo, EM_SETSEL, 10, 10);
  // Handled at the run's first progress point: "0000" becomes "0123-457", and a third line is
  // added after the count was read.
  for (wchar_t c : std::wstring(L"\b\b\b\b0123-457\r0123-456")) {
    PostMessageW(form->LookupListMemo, WM_CHAR, c, 1);
  }

  ClickProcess();

  EXPECT_EQ(TextOf(form->LookupListMemo), L"9999\r\n0123-457\r\n0123-456");
  ASSERT_EQ(dialogs.boxes.size(), 1u);
  EXPECT_EQ(dialogs.boxes[0].text, L"Total: 25.00");
  EXPECT_EQ(folder.Read("LockBoxFile.txt"), FoundLine("0123-457", "25.00"));
  EXPECT_EQ(folder.Read("LockBoxNotFound.txt"), "9999\r\n");
}

TEST_F(ProcessTest, ReportsLandInTheFolderChosenDuringTheRun) {
  std::filesystem::create_directories(folder.Path() / "elsewhere");
  const std::wstring list = (folder.Path() / "elsewhere" / "list.txt").wstring();
  SetText(form->DataPathEdit, Path(L"base.csv"));
  SetText(form->LookupListMemo, L"0123-457");
  dialogs.answers.push_back(FileChoice{list, 0});
  // Clicked while the run handles pending messages at its first progress point.
  PostMessageW(form->ListBrowseButton, BM_CLICK, 0, 0);

  ClickProcess();

  EXPECT_EQ(TextOf(form->ListPathEdit), list);
  EXPECT_EQ(folder.Read("elsewhere/LockBoxFile.txt"), FoundLine("0123-457", "25.00"));
  EXPECT_FALSE(std::filesystem::exists(folder.Path() / "LockBoxFile.txt"));
}

TEST_F(ProcessTest, MissingInputIsListedInAnErrorBox) {
  const struct {
    const char* name;
    std::wstring lenderPath;
    std::wstring listPath;
    std::wstring typed;
    std::wstring message;
  } cases[] = {
      {"nothing given", L"", L"", L"",
       L"The following Errors have occured:\n\n"
       L"   - You Must Select a Lender File to Search.\n"
       L"   - You Must Select a Lookup File or Type a List of Parcel Numbers.\n"},
      {"no lender file", L"", L"numbers.txt", L"",
       L"The following Errors have occured:\n\n"
       L"   - You Must Select a Lender File to Search.\n"},
      {"no lookup list", L"base.csv", L"", L"",
       L"The following Errors have occured:\n\n"
       L"   - You Must Select a Lookup File or Type a List of Parcel Numbers.\n"},
  };
  for (const auto& each : cases) {
    SCOPED_TRACE(each.name);
    dialogs.boxes.clear();
    form->SetStatus(u"Before");
    SetText(form->DataPathEdit, each.lenderPath);
    SetText(form->ListPathEdit, each.listPath);
    SetText(form->LookupListMemo, each.typed);

    ClickProcess();

    ASSERT_EQ(dialogs.boxes.size(), 1u);
    EXPECT_EQ(dialogs.boxes[0].caption, L"ERROR");
    EXPECT_EQ(dialogs.boxes[0].icon, BoxIcon::Warning);
    EXPECT_EQ(dialogs.boxes[0].text, each.message);
    EXPECT_EQ(TextOf(form->StatusLabel), L"Before");
    EXPECT_TRUE(IsWindowEnabled(form->Process));
    EXPECT_FALSE(std::filesystem::exists(folder.Path() / "LockBoxFile.txt"));
  }
}

TEST_F(ProcessTest, FailedRunIsReportedAndLeavesTheWindowUsable) {
  SetText(form->DataPathEdit, Path(L"missing.csv"));
  SetText(form->LookupListMemo, L"0123-457");

  ClickProcess();

  ASSERT_EQ(dialogs.boxes.size(), 1u);
  EXPECT_EQ(dialogs.boxes[0].caption, L"window_windows_tests");
  EXPECT_EQ(dialogs.boxes[0].icon, BoxIcon::Error);
  const std::wstring opening = L"Cannot open file \"" + Path(L"missing.csv") + L"\". ";
  EXPECT_EQ(dialogs.boxes[0].text.substr(0, opening.size()), opening)
      << testing::PrintToString(dialogs.boxes[0].text);
  EXPECT_EQ(dialogs.boxes[0].text.back(), L'.');
  EXPECT_TRUE(IsWindowEnabled(form->Process));
  EXPECT_FALSE(std::filesystem::exists(folder.Path() / "LockBoxFile.txt"));

  dialogs.boxes.clear();
  SetText(form->DataPathEdit, Path(L"base.csv"));
  ClickProcess();
  ASSERT_EQ(dialogs.boxes.size(), 1u);
  EXPECT_EQ(dialogs.boxes[0].text, L"Total: 25.00");
  EXPECT_EQ(folder.Read("LockBoxFile.txt"), FoundLine("0123-457", "25.00"));
}

TEST_F(ProcessTest, ListTooLongForTheListBoxIsReportedAndLeavesItsText) {
  folder.Write("numbers.txt", "0123-457\n0123-456\n");
  SetText(form->DataPathEdit, Path(L"base.csv"));
  SetText(form->ListPathEdit, Path(L"numbers.txt"));
  SetText(form->LookupListMemo, L"typed");
  SendMessageW(form->LookupListMemo, EM_SETLIMITTEXT, 12, 0);

  ClickProcess();

  ASSERT_EQ(dialogs.boxes.size(), 1u);
  EXPECT_EQ(dialogs.boxes[0].icon, BoxIcon::Error);
  EXPECT_EQ(dialogs.boxes[0].text, L"Text exceeds memo capacity.");
  EXPECT_EQ(TextOf(form->LookupListMemo), L"typed");
  EXPECT_TRUE(IsWindowEnabled(form->Process));
}

TEST_F(ProcessTest, ClosingWhileIdleClosesAtOnceAndEndsTheProgram) {
  SendMessageW(form->Handle(), WM_CLOSE, 0, 0);
  EXPECT_FALSE(IsWindow(form->Handle()));
  Pump();
  EXPECT_TRUE(quitPosted);
}

// The run handles pending messages at its progress points, and the user may close the window
// then: the run finishes, and the program ends after it.
TEST_F(ProcessTest, ClosingDuringTheRunLetsItFinishAndShowItsTotalThenEndsTheProgram) {
  SetText(form->DataPathEdit, Path(L"base.csv"));
  SetText(form->LookupListMemo, L"0123-457\r\n0123-456");
  bool visibleDuringTotal = false;
  HWND window = form->Handle();
  dialogs.whileShown = [&] { visibleDuringTotal = IsWindowVisible(window); };
  PostMessageW(window, WM_CLOSE, 0, 0);

  ClickProcess();

  ASSERT_EQ(dialogs.boxes.size(), 1u);
  EXPECT_EQ(dialogs.boxes[0].text, L"Total: 1567.10");
  EXPECT_TRUE(visibleDuringTotal);
  EXPECT_EQ(folder.Read("LockBoxFile.txt"), FoundLine("0123-457", "25.00") +
                                                FoundLine("0123-456", "1532.10") +
                                                FoundLine("0123-456", "10.00"));
  EXPECT_FALSE(IsWindow(window));
  Pump();
  EXPECT_TRUE(quitPosted);
}

TEST_F(ProcessTest, FailureAfterTheCloseIsReportedBeforeTheProgramEnds) {
  // A folder where the found report should go makes saving it fail.
  std::filesystem::create_directories(folder.Path() / "LockBoxFile.txt");
  SetText(form->DataPathEdit, Path(L"base.csv"));
  SetText(form->LookupListMemo, L"0123-457");
  HWND window = form->Handle();
  bool windowDuringReport = false;
  dialogs.whileShown = [&] { windowDuringReport = IsWindow(window); };
  PostMessageW(window, WM_CLOSE, 0, 0);

  ClickProcess();

  ASSERT_EQ(dialogs.boxes.size(), 1u);
  EXPECT_EQ(dialogs.boxes[0].icon, BoxIcon::Error);
  const std::wstring opening = L"Cannot create file \"" + Path(L"LockBoxFile.txt") + L"\"";
  EXPECT_EQ(dialogs.boxes[0].text.substr(0, opening.size()), opening)
      << testing::PrintToString(dialogs.boxes[0].text);
  EXPECT_TRUE(windowDuringReport);
  EXPECT_FALSE(IsWindow(window));
}

}  // namespace
}  // namespace ostrivel::windows
