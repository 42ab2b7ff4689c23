#include "app-windows/given_files.h"

#include "form_fixture.h"

namespace ostrivel::windows {
namespace {

// Files given on the command line reach the path boxes as choices in the boxes' browse dialogs:
// tested here through what Browse shows afterwards.
class GivenFilesTest : public FormTest {
 protected:
  std::wstring FileIn(const std::wstring& folderName, const std::wstring& name) {
    std::filesystem::create_directories(folder.Path() / folderName);
    return (folder.Path() / folderName / name).wstring();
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

}  // namespace
}  // namespace ostrivel::windows
