// The two browse buttons: the file types their dialogs offer, what a choice or Cancel leaves in
// the path box, the current directory a choice moves, and the recent documents.

#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>

#include "form_fixture.h"

namespace ostrivel::app {
namespace {

// The two browse commands behave alike, each with its own dialog, file types and path box.
struct BrowseCase {
  // Also becomes the suffix of the test's name, so it must be unique and hold only letters, digits
  // and underscores.
  const char* name;
  // Pointers to members rather than to widgets: the cases are built without a form, and each test
  // applies them to its own.
  QPushButton* TOstrivelForm::*button;
  QLineEdit* TOstrivelForm::*pathEdit;
  QStringList filters;
  QString chosenFilter;  // the type the user picks in the first confirmed choice
};

// GoogleTest finds this overload by the parameter's type and prints the name in place of the
// struct's raw bytes.
void PrintTo(const BrowseCase& browse, std::ostream* out) { *out << browse.name; }

class BrowseTest : public FormTest, public ::testing::WithParamInterface<BrowseCase> {
 protected:
  // The answer for the dialog must be queued before this click, which takes it at once. The form
  // is fetched with get() because ->* needs a raw pointer.
  void Browse() { QTest::mouseClick(form.get()->*GetParam().button, Qt::LeftButton); }
  QString PathText() const { return (form.get()->*GetParam().pathEdit)->text(); }
  void Answer(const QString& fileName) {
    fileDialog.answers.push_back(FileChoice{fileName, GetParam().chosenFilter});
  }
  void Cancel() { fileDialog.answers.push_back(FileChoice{}); }
  // The folder is created first because canonicalPath() is empty for one that does not exist.
  // Canonical paths are needed to compare with the current directory, which may be reported with
  // symbolic links resolved.
  QString MakeFolder(const QString& name) {
    QDir(FolderPath()).mkpath(name);
    return QDir(Path(name)).canonicalPath();
  }
};

TEST_P(BrowseTest, FirstOpensEmptyWithTheFirstFileType) {
  Cancel();
  Browse();
  ASSERT_EQ(fileDialog.requests.size(), 1u);
  EXPECT_EQ(fileDialog.requests[0].filters, GetParam().filters);
  EXPECT_EQ(fileDialog.requests[0].filter, GetParam().filters[0]);
  EXPECT_TRUE(fileDialog.requests[0].fileName.isEmpty());
}

// Only the folder is created, not the file: the folder has to exist for the current directory to
// move there.
TEST_P(BrowseTest, ConfirmedChoiceFillsThePathBoxAndMovesTheCurrentDirectory) {
  const QString file = MakeFolder(QStringLiteral("lender")) + QStringLiteral("/base.csv");
  Answer(file);
  Browse();
  EXPECT_EQ(PathText(), file);
  EXPECT_EQ(QDir::currentPath(), QFileInfo(file).absolutePath());
}

TEST_P(BrowseTest, TypedNameThatDoesNotExistIsTakenAsItIs) {
  const QString file = MakeFolder(QStringLiteral("typed")) + QStringLiteral("/missing.txt");
  Answer(file);
  Browse();
  EXPECT_EQ(PathText(), file);
  // Shows that taking the name did not create the file either.
  EXPECT_FALSE(QFile::exists(file));
  EXPECT_EQ(QDir::currentPath(), QFileInfo(file).absolutePath());
}

// Cancel puts back the last confirmed choice, and before the first one that is an empty text, so
// what was typed by hand is lost.
TEST_P(BrowseTest, CancelBeforeAnyChoiceEmptiesTheTypedPath) {
  (form.get()->*GetParam().pathEdit)->setText(QStringLiteral("typed by hand"));
  const QString before = QDir::currentPath();
  Cancel();
  Browse();
  EXPECT_TRUE(PathText().isEmpty());
  EXPECT_EQ(QDir::currentPath(), before);
}

TEST_P(BrowseTest, CancelPutsBackTheLastConfirmedChoice) {
  const QString file = MakeFolder(QStringLiteral("first")) + QStringLiteral("/chosen");
  Answer(file);
  Browse();
  // Moves away from the chosen file's folder, so that the last expectation can tell a Cancel that
  // leaves the directory alone from one that moves it back along with the path.
  QDir::setCurrent(FolderPath());
  (form.get()->*GetParam().pathEdit)->setText(QStringLiteral("typed over"));
  Cancel();
  Browse();
  EXPECT_EQ(PathText(), file);
  EXPECT_EQ(QDir::currentPath(), QDir(FolderPath()).canonicalPath());
}

// Request 0 is the dialog in which the choice is made, so the checks start at 1. The third opening
// follows a Cancel and shows that cancelling does not forget the remembered file and type.
TEST_P(BrowseTest, ReopensWithTheLastConfirmedFileAndType) {
  const QString file = MakeFolder(QStringLiteral("again")) + QStringLiteral("/list");
  Answer(file);
  Browse();
  Cancel();
  Browse();
  Cancel();
  Browse();
  ASSERT_EQ(fileDialog.requests.size(), 3u);
  for (std::size_t i = 1; i < 3; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(fileDialog.requests[i].fileName, file);
    EXPECT_EQ(fileDialog.requests[i].filter, GetParam().chosenFilter);
  }
}

// The lender case picks its second type, CSV, while the dialog first opens with ZIP, so a dialog
// that fell back to the first type would fail the reopening test. The list dialog has a single
// type and cannot show this.
INSTANTIATE_TEST_SUITE_P(BothDialogs, BrowseTest,
                         ::testing::Values(BrowseCase{"LenderDiag",
                                                      &TOstrivelForm::DataBrowseButton,
                                                      &TOstrivelForm::DataPathEdit,
                                                      {QStringLiteral("ZIP Files (*.zip)"),
                                                       QStringLiteral("CSV Files (*.csv)")},
                                                      QStringLiteral("CSV Files (*.csv)")},
                                           BrowseCase{"SearchDiag",
                                                      &TOstrivelForm::ListBrowseButton,
                                                      &TOstrivelForm::ListPathEdit,
                                                      {QStringLiteral("TXT Files (*.txt)")},
                                                      QStringLiteral("TXT Files (*.txt)")}),
                         [](const auto& info) { return std::string(info.param.name); });

using BrowseBothTest = FormTest;

TEST_F(BrowseBothTest, LastConfirmedChoiceInEitherDialogSetsTheCurrentDirectory) {
  QDir(FolderPath()).mkpath(QStringLiteral("lender"));
  QDir(FolderPath()).mkpath(QStringLiteral("list"));
  const QString lenderFolder = QDir(Path(QStringLiteral("lender"))).canonicalPath();
  const QString listFolder = QDir(Path(QStringLiteral("list"))).canonicalPath();
  // The answers are taken in click order whichever dialog asks: lender file, list file, then
  // Cancel for the lender dialog opened again.
  fileDialog.answers = {FileChoice{lenderFolder + "/base.csv", "CSV Files (*.csv)"},
                        FileChoice{listFolder + "/numbers.txt", "TXT Files (*.txt)"}, FileChoice{}};
  QTest::mouseClick(form->DataBrowseButton, Qt::LeftButton);
  QTest::mouseClick(form->ListBrowseButton, Qt::LeftButton);
  EXPECT_EQ(QDir::currentPath(), listFolder);
  // A cancelled dialog leaves the current directory where the last choice put it.
  QTest::mouseClick(form->DataBrowseButton, Qt::LeftButton);
  // The cancelled lender dialog puts its own path back into its box, yet the directory stays at
  // the list's folder: restoring a path is not a new choice.
  EXPECT_EQ(QDir::currentPath(), listFolder);
  EXPECT_EQ(form->DataPathEdit->text(), lenderFolder + "/base.csv");
}

TEST_F(BrowseBothTest, OnlyTheLookupFileGoesToTheRecentlyUsedDocuments) {
  const QString xbel = Path(QStringLiteral("recently-used.xbel"));
  const QString root = QDir(FolderPath()).canonicalPath();
  fileDialog.answers = {FileChoice{root + "/base.csv", "CSV Files (*.csv)"}};
  QTest::mouseClick(form->DataBrowseButton, Qt::LeftButton);
  // The file must not exist yet, which proves that the lender choice wrote no list at all, not
  // merely one without the lender file.
  EXPECT_FALSE(QFile::exists(xbel));

  fileDialog.answers = {FileChoice{root + "/numbers.txt", "TXT Files (*.txt)"}};
  QTest::mouseClick(form->ListBrowseButton, Qt::LeftButton);
  QFile list(xbel);
  ASSERT_TRUE(list.open(QIODevice::ReadOnly));
  const QByteArray content = list.readAll();
  // Compared in encoded form because the bookmark's href holds the encoded URL. The lender file is
  // looked for by its bare name, so it would be caught in whatever form its path was written.
  EXPECT_TRUE(content.contains(QUrl::fromLocalFile(root + "/numbers.txt").toEncoded()));
  EXPECT_FALSE(content.contains("base.csv"));
}

}  // namespace
}  // namespace ostrivel::app
