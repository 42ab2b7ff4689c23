// The two browse buttons of the Windows window: the file types their dialogs offer, what a choice
// or Cancel leaves in the path box, the current directory a choice moves, and the recent documents.

#include "form_fixture.h"

namespace ostrivel::windows {
namespace {

// The two browse commands behave alike, each with its own dialog, file types and path box.
struct BrowseCase {
  // Each member pointer is applied to the test's own form when a test runs, so one table row can
  // name a control before any window exists.
  const char* name;
  HWND TOstrivelForm::*button;
  HWND TOstrivelForm::*pathEdit;
  // Runs parallel to `patterns`: entry i of both describes the dialog's file type i, so the two
  // lists must keep the same length and order.
  std::vector<std::wstring> typeNames;
  std::vector<std::wstring> patterns;
  int chosenType;  // the type the user picks in the first confirmed choice
};

// Googletest finds this through the parameter's namespace, so it must stay beside BrowseCase;
// without it a failed test would print the struct as raw bytes.
void PrintTo(const BrowseCase& browse, std::ostream* out) { *out << browse.name; }

class BrowseTest : public FormTest, public ::testing::WithParamInterface<BrowseCase> {
 protected:
  void Browse() { Click(form.get()->*GetParam().button); }
  HWND PathEdit() const { return form.get()->*GetParam().pathEdit; }
  // Answers are taken from the front of a queue while the dialog is up, so a test must queue one
  // before the click it is meant for.
  void Answer(const std::wstring& fileName) {
    dialogs.answers.push_back(FileChoice{fileName, GetParam().chosenType});
  }
  // A choice without a file name is answered as Cancel, yet still uses up its place in the queue,
  // which keeps later answers matched to their clicks.
  void Cancel() { dialogs.answers.push_back(FileChoice{}); }
  // A folder that already exists is no error, so a test can call this again with the same name
  // just to get the path to compare with.
  std::wstring MakeFolder(const std::wstring& name) {
    std::filesystem::create_directories(folder.Path() / name);
    return (folder.Path() / name).wstring();
  }
  static std::wstring CurrentDirectory() { return std::filesystem::current_path().wstring(); }
};

TEST_P(BrowseTest, FirstOpensEmptyWithTheFirstFileType) {
  Cancel();
  Browse();
  ASSERT_EQ(dialogs.requests.size(), 1u);
  const AnsweringDialogs::Request& request = dialogs.requests[0];
  // Stops the test on a different count, since the loop below indexes the expected lists by the
  // request's types.
  ASSERT_EQ(request.types.size(), GetParam().typeNames.size());
  for (std::size_t i = 0; i < request.types.size(); ++i) {
    EXPECT_EQ(request.types[i].name, GetParam().typeNames[i]);
    EXPECT_EQ(request.types[i].pattern, GetParam().patterns[i]);
  }
  EXPECT_EQ(request.type, 0);
  EXPECT_TRUE(request.fileName.empty());
}

// The answering dialog only returns the name and changes no directory, so the move checked here
// has to come from the window's side.
TEST_P(BrowseTest, ConfirmedChoiceFillsThePathBoxAndMovesTheCurrentDirectory) {
  const std::wstring file = MakeFolder(L"lender") + L"\\base.csv";
  Answer(file);
  Browse();
  EXPECT_EQ(TextOf(PathEdit()), file);
  EXPECT_EQ(CurrentDirectory(), MakeFolder(L"lender"));
}

TEST_P(BrowseTest, TypedNameThatDoesNotExistIsTakenAsItIs) {
  const std::wstring file = MakeFolder(L"typed") + L"\\missing.txt";
  Answer(file);
  Browse();
  EXPECT_EQ(TextOf(PathEdit()), file);
  EXPECT_FALSE(std::filesystem::exists(file));
  EXPECT_EQ(CurrentDirectory(), MakeFolder(L"typed"));
}

// A folder that can't be entered must not stop the choice: the name still reaches the path box.
TEST_P(BrowseTest, NameInAFolderThatDoesNotExistLeavesTheCurrentDirectory) {
  const std::wstring before = CurrentDirectory();
  const std::wstring file = folder.Path().wstring() + L"\\no such folder\\list.txt";
  Answer(file);
  Browse();
  EXPECT_EQ(TextOf(PathEdit()), file);
  EXPECT_EQ(CurrentDirectory(), before);
}

TEST_P(BrowseTest, CancelBeforeAnyChoiceEmptiesTheTypedPath) {
  SetText(PathEdit(), L"typed by hand");
  const std::wstring before = CurrentDirectory();
  Cancel();
  Browse();
  EXPECT_TRUE(TextOf(PathEdit()).empty());
  EXPECT_EQ(CurrentDirectory(), before);
}

TEST_P(BrowseTest, CancelPutsBackTheLastConfirmedChoice) {
  const std::wstring file = MakeFolder(L"first") + L"\\chosen";
  Answer(file);
  Browse();
  // Moves away from the chosen file's folder; otherwise a Cancel that wrongly entered that folder
  // again would go unnoticed.
  std::filesystem::current_path(folder.Path());
  SetText(PathEdit(), L"typed over");
  Cancel();
  Browse();
  EXPECT_EQ(TextOf(PathEdit()), file);
  EXPECT_EQ(CurrentDirectory(), folder.Path().wstring());
}

// Two cancels follow the choice, so the third request shows that a Cancel doesn't forget it.
// Request 0 came before any choice and is skipped.
TEST_P(BrowseTest, ReopensWithTheLastConfirmedFileAndType) {
  const std::wstring file = MakeFolder(L"again") + L"\\list";
  Answer(file);
  Browse();
  Cancel();
  Browse();
  Cancel();
  Browse();
  ASSERT_EQ(dialogs.requests.size(), 3u);
  for (std::size_t i = 1; i < 3; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(dialogs.requests[i].fileName, file);
    EXPECT_EQ(dialogs.requests[i].type, GetParam().chosenType);
  }
}

// Types count from 0, so the lender case picks type 1, the CSV files. Only that case can tell a
// remembered type from the initial 0, as the lookup dialog has a single type.
INSTANTIATE_TEST_SUITE_P(BothDialogs, BrowseTest,
                         ::testing::Values(BrowseCase{"LenderDiag",
                                                      &TOstrivelForm::DataBrowseButton,
                                                      &TOstrivelForm::DataPathEdit,
                                                      {L"ZIP Files (*.zip)", L"CSV Files (*.csv)"},
                                                      {L"*.zip", L"*.csv"},
                                                      1},
                                           BrowseCase{"SearchDiag",
                                                      &TOstrivelForm::ListBrowseButton,
                                                      &TOstrivelForm::ListPathEdit,
                                                      {L"TXT Files (*.txt)"},
                                                      {L"*.txt"},
                                                      0}),
                         [](const auto& info) { return std::string(info.param.name); });

using BrowseBothTest = FormTest;

TEST_F(BrowseBothTest, LastConfirmedChoiceInEitherDialogSetsTheCurrentDirectory) {
  std::filesystem::create_directories(folder.Path() / "lender");
  std::filesystem::create_directories(folder.Path() / "list");
  const std::wstring lender = (folder.Path() / "lender" / "base.csv").wstring();
  const std::wstring list = (folder.Path() / "list" / "numbers.txt").wstring();
  dialogs.answers = {FileChoice{lender, 1}, FileChoice{list, 0}, FileChoice{}};
  Click(form->DataBrowseButton);
  Click(form->ListBrowseButton);
  EXPECT_EQ(std::filesystem::current_path(), folder.Path() / "list");
  // A cancelled dialog leaves the current directory where the last choice put it.
  Click(form->DataBrowseButton);
  // The lender dialog's own last choice lies in "lender", so entering its folder again on Cancel
  // would show here.
  EXPECT_EQ(std::filesystem::current_path(), folder.Path() / "list");
  EXPECT_EQ(TextOf(form->DataPathEdit), lender);
}

// The third click is cancelled while the lookup dialog still holds numbers.txt, so a Cancel that
// added the kept name again would give two entries.
TEST_F(BrowseBothTest, OnlyTheLookupFileGoesToTheRecentDocuments) {
  dialogs.answers = {FileChoice{Path(L"base.zip"), 0}, FileChoice{Path(L"numbers.txt"), 0},
                     FileChoice{}};
  Click(form->DataBrowseButton);
  Click(form->ListBrowseButton);
  Click(form->ListBrowseButton);
  EXPECT_EQ(dialogs.recentDocuments, std::vector<std::wstring>{Path(L"numbers.txt")});
}

}  // namespace
}  // namespace ostrivel::windows
