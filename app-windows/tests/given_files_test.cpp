// Files given to the Windows window on its command line or dropped on a path box, taken as if
// chosen with the browse buttons.

#include "app-windows/given_files.h"

#include "form_fixture.h"
// The shell's declarations need those of windows.h first.
#include <shlobj.h>

namespace ostrivel::windows {
namespace {

// Files given on the command line or dropped on a path box reach the boxes as choices in the boxes'
// browse dialogs: tested here through what Browse shows afterwards.
class GivenFilesTest : public FormTest {
 protected:
  std::wstring FileIn(const std::wstring& folderName, const std::wstring& name) {
    std::filesystem::create_directories(folder.Path() / folderName);
    return (folder.Path() / folderName / name).wstring();
  }

  // Drops the files on the box as the desktop does, with the drop's own memory, which the box
  // releases.
  static void Drop(HWND pathEdit, const std::vector<std::wstring>& files) {
    std::wstring names;
    for (const std::wstring& file : files) names += file + L'\0';
    names += L'\0';
    const HGLOBAL memory = GlobalAlloc(GHND, sizeof(DROPFILES) + names.size() * sizeof(wchar_t));
    auto* drop = static_cast<DROPFILES*>(GlobalLock(memory));
    drop->pFiles = sizeof(DROPFILES);
    drop->fWide = TRUE;
    names.copy(reinterpret_cast<wchar_t*>(drop + 1), names.size());
    GlobalUnlock(memory);
    SendMessageW(pathEdit, WM_DROPFILES, reinterpret_cast<WPARAM>(memory), 0);
  }

  // The file name the browse button's dialog opens with, the dialog then cancelled.
  std::wstring DialogFileName(HWND browseButton) {
    dialogs.answers.push_back(FileChoice{});
    Click(browseButton);
    return dialogs.requests.back().fileName;
  }
};

TEST_F(GivenFilesTest, CommandLineFillsBothBoxesWithFullNamesAsBrowseWould) {
  const std::wstring lender = FileIn(L"county", L"base.zip");
  const std::wstring list = FileIn(L"lists", L"parcels.txt");
  // The second name is relative to the folder the program started in, not to the first file's.
  OpenGivenFiles(*form, {L"county\\base.zip", L"lists\\parcels.txt", L"third.txt"});
  EXPECT_EQ(TextOf(form->DataPathEdit), lender);
  EXPECT_EQ(TextOf(form->ListPathEdit), list);
  EXPECT_EQ(std::filesystem::current_path(), folder.Path() / "lists");
  EXPECT_EQ(DialogFileName(form->DataBrowseButton), lender);
  EXPECT_EQ(TextOf(form->DataPathEdit), lender);
  EXPECT_EQ(DialogFileName(form->ListBrowseButton), list);
  EXPECT_EQ(dialogs.recentDocuments, std::vector<std::wstring>{list});
}

TEST_F(GivenFilesTest, CommandLineWithOneFileOrNoneLeavesTheOtherBoxAlone) {
  const std::wstring lender = FileIn(L"county", L"base.csv");
  OpenGivenFiles(*form, {});
  EXPECT_EQ(std::filesystem::current_path(), folder.Path());
  EXPECT_TRUE(TextOf(form->DataPathEdit).empty());
  OpenGivenFiles(*form, {lender});
  EXPECT_EQ(TextOf(form->DataPathEdit), lender);
  EXPECT_TRUE(TextOf(form->ListPathEdit).empty());
  EXPECT_EQ(std::filesystem::current_path(), folder.Path() / "county");
}

TEST_F(GivenFilesTest, FileDroppedOnAPathBoxIsTakenAsIfChosenWithBrowse) {
  const struct {
    HWND pathEdit;
    HWND browseButton;
    const wchar_t* folderName;
  } cases[] = {{form->DataPathEdit, form->DataBrowseButton, L"lender"},
               {form->ListPathEdit, form->ListBrowseButton, L"list"}};
  for (const auto& each : cases) {
    SCOPED_TRACE(testing::PrintToString(std::wstring(each.folderName)));
    const std::wstring file = FileIn(each.folderName, L"dropped file.csv");
    SetText(each.pathEdit, L"typed before");
    Drop(each.pathEdit, {file});
    EXPECT_EQ(TextOf(each.pathEdit), file);
    EXPECT_EQ(std::filesystem::current_path(), folder.Path() / each.folderName);
    EXPECT_EQ(DialogFileName(each.browseButton), file);
  }
  EXPECT_EQ(dialogs.recentDocuments,
            std::vector<std::wstring>{FileIn(L"list", L"dropped file.csv")});
}

TEST_F(GivenFilesTest, DropOfSeveralFilesIsNotTaken) {
  Drop(form->DataPathEdit, {FileIn(L"a", L"one.csv"), FileIn(L"a", L"two.csv")});
  EXPECT_TRUE(TextOf(form->DataPathEdit).empty());
  EXPECT_EQ(std::filesystem::current_path(), folder.Path());
}

}  // namespace
}  // namespace ostrivel::windows
