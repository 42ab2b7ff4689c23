// The Windows window's error report: the application title, the box a failure shows, and the
// window going on after a command fails.

#include "app-windows/error_report.h"

#include <stdexcept>

#include "form_fixture.h"
#include "lookup/errors/errors.h"

namespace ostrivel::windows {
namespace {

TEST(ApplicationTitleTest, CutsAtTheFirstDotAndLowersAllButTheFirstCharacter) {
  const struct {
    const wchar_t* programFile;
    const wchar_t* title;
  } cases[] = {
      {L"C:\\Program Files\\Ostrivel\\ostrivel.exe", L"ostrivel"},
      {L"C:\\Tools\\OSTRIVEL.EXE", L"Ostrivel"},
      {L"D:/LockBox.Tool.exe", L"Lockbox"},
      {L"C:\\tool-v1.2\\Reconcile", L"Reconcile"},
      {L"C:\\\u00c4RGER.exe", L"\u00c4rger"},
      {L"C:\\.hidden", L""},
  };
  for (const auto& each : cases) {
    SCOPED_TRACE(testing::PrintToString(std::wstring(each.programFile)));
    EXPECT_EQ(ApplicationTitle(each.programFile), each.title);
  }
  EXPECT_EQ(ApplicationTitle(), L"window_windows_tests");
}

// The error report as the program shows it: given a failure, the box that it shows.
AnsweringDialogs::Box ReportOf(const std::function<void()>& fail) {
  AnsweringDialogs dialogs;
  try {
    fail();
  } catch (...) {
    ReportFailure(dialogs, nullptr, std::current_exception());
  }
  EXPECT_EQ(dialogs.boxes.size(), 1u);
  return dialogs.boxes.empty() ? AnsweringDialogs::Box{} : dialogs.boxes[0];
}

TEST(ErrorReportTest, AddsAFullStopOnlyAfterCharactersAboveIt) {
  const struct {
    const char* message;
    const wchar_t* shown;
  } cases[] = {
      {"File is empty", L"File is empty."},
      {"List index out of bounds (3)", L"List index out of bounds (3)"},
      {"Already ends.", L"Already ends."},
      {"Ends in a colon:", L"Ends in a colon:."},
      {"Ends in a blank ", L"Ends in a blank "},
      {"Ends in a line break\n", L"Ends in a line break\n"},
      {"Ends in a comma,", L"Ends in a comma,"},
      {"Gr\xc3\xbc\xc3\x9f"
       "e \xc3\xbc",
       L"Gr\u00fc\u00dfe \u00fc."},
      {"", L""},
  };
  for (const auto& each : cases) {
    SCOPED_TRACE(each.message);
    const AnsweringDialogs::Box box = ReportOf([&] { throw lookup::Exception(each.message); });
    EXPECT_EQ(box.text, each.shown);
    EXPECT_EQ(box.icon, BoxIcon::Error);
    EXPECT_EQ(box.caption, L"window_windows_tests");
  }
}

TEST(ErrorReportTest, ShowsTheInnermostMessageOfAWrappedFailure) {
  const AnsweringDialogs::Box box = ReportOf([] {
    try {
      try {
        throw std::runtime_error("Inner failure");
      } catch (...) {
        std::throw_with_nested(std::runtime_error(""));
      }
    } catch (...) {
      std::throw_with_nested(std::runtime_error("Outer failure"));
    }
  });
  EXPECT_EQ(box.text, L"Inner failure.");
}

TEST(ErrorReportTest, FailureWithoutAMessageShowsAnEmptyText) {
  EXPECT_EQ(ReportOf([] { throw 42; }).text, L"");
}

// A failure in any of the window's commands goes no further than its window procedure: it is
// shown in the error box, and the window goes on handling messages.
using FailingCommandTest = FormTest;

TEST_F(FailingCommandTest, IsShownAndTheWindowGoesOn) {
  dialogs.whileAsked = [] { throw lookup::EWriteError(); };
  Click(form->DataBrowseButton);
  ASSERT_EQ(dialogs.boxes.size(), 1u);
  EXPECT_EQ(dialogs.boxes[0].text, L"Stream write error.");
  EXPECT_EQ(dialogs.boxes[0].caption, L"window_windows_tests");
  EXPECT_EQ(dialogs.boxes[0].icon, BoxIcon::Error);

  dialogs.whileAsked = nullptr;
  dialogs.answers.push_back(FileChoice{Path(L"base.csv"), 1});
  Click(form->DataBrowseButton);
  EXPECT_EQ(TextOf(form->DataPathEdit), Path(L"base.csv"));
  EXPECT_TRUE(IsWindowVisible(form->Handle()));
}

}  // namespace
}  // namespace ostrivel::windows
