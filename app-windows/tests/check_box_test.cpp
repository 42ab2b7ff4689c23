// The "Check the list" box in the Windows window: shown after the Total box for a run whose list
// sets off checks, with the checks the run found, and for no other run; and the hint that the error
// report shows below a failure's message.

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "app-windows/wide_text.h"
#include "form_fixture.h"
#include "lookup/checks/list_checks.h"
#include "lookup/run/process_click.h"
#include "lookup/tests/recording_window.h"
#include "lookup/text/utf_text.h"

namespace ostrivel::windows {
namespace {

using lookup::CheckKind;

// What the run itself gives for the lender file and the lookup file, or the typed list: the
// window's boxes must show it as it is.
lookup::RunResult CoreRun(const std::wstring& lenderPath, const std::wstring& listPath,
                          const std::wstring& typed = {}) {
  lookup::testing::RecordingWindow window;
  window.dataPath = Utf16(lenderPath);
  window.listPath = Utf16(listPath);
  window.list.SetText(std::u16string(Utf16(typed)));
  return lookup::ProcessClickResult(window);
}

// The kinds of the checks by their names, which a failed expectation shows.
std::vector<std::string_view> KindsOf(const std::vector<lookup::ListCheck>& checks) {
  std::vector<std::string_view> kinds;
  for (const lookup::ListCheck& check : checks) kinds.push_back(lookup::CheckKindName(check.kind));
  return kinds;
}

std::wstring WideOf(const std::string& utf8) { return std::wstring(Wide(lookup::FromUtf8(utf8))); }

// The folder the test program was started from, which holds a copy of the project's examples.
std::filesystem::path ProgramFolder() {
  std::wstring path(MAX_PATH, L'\0');
  path.resize(GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size())));
  return std::filesystem::path(path).parent_path();
}

class CheckBoxTest : public FormTest {
 protected:
  // Copies a file of the project's examples into the test's folder: a ZIP lender file is
  // extracted beside itself.
  std::wstring Example(const std::wstring& name) {
    std::filesystem::copy_file(ProgramFolder() / L"examples" / name, folder.Path() / name,
                               std::filesystem::copy_options::overwrite_existing);
    return Path(name);
  }

  // The run's boxes were the Total box, then the box that tells `checks`.
  void ExpectTotalThenChecks(const std::vector<lookup::ListCheck>& checks) {
    ASSERT_EQ(dialogs.boxes.size(), 2u);
    EXPECT_EQ(dialogs.boxes[0].caption, L"Total");
    EXPECT_EQ(dialogs.boxes[1].caption, L"Check the list");
    EXPECT_EQ(dialogs.boxes[1].icon, BoxIcon::Warning);
    EXPECT_EQ(dialogs.boxes[1].text, WideOf(lookup::ChecksText(checks)));
    EXPECT_NE(dialogs.boxes[1].text, L"");
    EXPECT_EQ(TextOf(form->StatusLabel), L"Done");
    EXPECT_TRUE(IsWindowEnabled(form->Process));
  }
};

// The examples' list holds a number listed twice and two numbers of the county's file typed
// otherwise: one without its punctuation, one after a space.
TEST_F(CheckBoxTest, ExamplesListSetsOffItsChecksWithEitherExampleLenderFile) {
  const std::wstring list = Example(L"parcels-to-check.txt");
  for (const wchar_t* lender : {L"county.csv", L"county.zip"}) {
    SCOPED_TRACE(testing::PrintToString(lender));
    dialogs.boxes.clear();
    const std::wstring lenderPath = Example(lender);
    const std::vector<lookup::ListCheck> checks = CoreRun(lenderPath, list).checks;
    EXPECT_EQ(KindsOf(checks),
              (std::vector<std::string_view>{"listed-more-than-once", "near-match"}));
    SetText(form->DataPathEdit, lenderPath);
    SetText(form->ListPathEdit, list);

    Click(form->Process);

    ExpectTotalThenChecks(checks);
  }
}

TEST_F(CheckBoxTest, EachOtherCheckIsShownInTheBox) {
  folder.Write("base.csv",
               "parcel,totaldue,owner,mail\r\n"
               "0123-456,1532.10,Smith,a\r\n"
               "0123-457,\"$1,234.56\",Jones,b\r\n");
  const struct {
    const char* name;
    std::wstring typed;
    CheckKind kind;
  } cases[] = {
      {"no number found", L"9999\r\n8888", CheckKind::NothingFound},
      {"no number in the list", L"  \r\n\r\n   ", CheckKind::NoNumbers},
      {"an amount read only in part", L"0123-457", CheckKind::PartlyRead},
  };
  for (const auto& each : cases) {
    SCOPED_TRACE(each.name);
    dialogs.boxes.clear();
    const std::vector<lookup::ListCheck> checks =
        CoreRun(Path(L"base.csv"), L"", each.typed).checks;
    EXPECT_EQ(KindsOf(checks), std::vector<std::string_view>{lookup::CheckKindName(each.kind)});
    SetText(form->DataPathEdit, Path(L"base.csv"));
    SetText(form->ListPathEdit, L"");
    SetText(form->LookupListMemo, each.typed);

    Click(form->Process);

    ExpectTotalThenChecks(checks);
  }
}

// Neighbours of the checks that must not fire: a number with two rows in the lender file, a
// number not found that matches no row however it is written, a number found after the trailing
// blanks the run trims.
TEST_F(CheckBoxTest, RunThatSetsOffNoCheckShowsTheTotalAlone) {
  folder.Write("base.csv",
               "parcel,totaldue,owner,mail\r\n"
               "0123-456,1532.10,Smith,a\r\n"
               "0123-457,25.00,Jones,b\r\n"
               "0123-456,10.00,Smith,c\r\n");
  SetText(form->DataPathEdit, Path(L"base.csv"));
  SetText(form->LookupListMemo, L"0123-456\r\n9999\r\n0123-457  ");

  Click(form->Process);

  ASSERT_EQ(dialogs.boxes.size(), 1u);
  EXPECT_EQ(dialogs.boxes[0].caption, L"Total");
  EXPECT_EQ(dialogs.boxes[0].text, L"Total: 1567.10");
  EXPECT_EQ(TextOf(form->StatusLabel), L"Done");
}

// A lender file without "owner" fails with the system's own message, which stays as it was; the
// run's hint follows it below a blank line.
TEST_F(CheckBoxTest, ErrorReportShowsTheHintBelowTheMessage) {
  folder.Write("no-owner.csv",
               "parcel,totaldue,name,mail\r\n"
               "0123-456,1532.10,Smith,a\r\n");
  const lookup::RunResult core = CoreRun(Path(L"no-owner.csv"), L"", L"0123-456");
  ASSERT_TRUE(core.failure);
  EXPECT_NE(core.failureHint, "") << "the run gave no hint for a lender file without \"owner\"";
  SetText(form->DataPathEdit, Path(L"no-owner.csv"));
  SetText(form->LookupListMemo, L"0123-456");

  Click(form->Process);

  ASSERT_EQ(dialogs.boxes.size(), 1u);
  EXPECT_EQ(dialogs.boxes[0].caption, L"window_windows_tests");
  EXPECT_EQ(dialogs.boxes[0].icon, BoxIcon::Error);
  EXPECT_EQ(dialogs.boxes[0].text, L"List index out of bounds (-1)\n\n" + WideOf(core.failureHint));
  EXPECT_TRUE(IsWindowEnabled(form->Process));
}

}  // namespace
}  // namespace ostrivel::windows
