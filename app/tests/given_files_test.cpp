// Files given to the window on its command line or dropped on a path box, taken as if chosen
// with the browse buttons.

#include "app/given_files.h"

#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFile>
#include <QLineEdit>
#include <QMimeData>
#include <QPushButton>
#include <QUrl>

#include "form_fixture.h"

namespace ostrivel::app {
namespace {

// Files reach the path boxes from the command line and by drag and drop, each taken as a choice
// in the box's browse dialog: tested here through what Browse shows afterwards.
class GivenFilesTest : public FormTest {
 protected:
  // The full name of `name` in a new folder `folderName` of the test's folder.
  QString FileIn(const QString& folderName, const QString& name) {
    QDir(FolderPath()).mkpath(folderName);
    return QDir::cleanPath(FolderPath() + QLatin1Char('/') + folderName + QLatin1Char('/') + name);
  }

  // The file name the browse button's dialog opens with, the dialog then cancelled.
  QString DialogFileName(QPushButton* browseButton) {
    fileDialog.answers.push_back(FileChoice{});
    QTest::mouseClick(browseButton, Qt::LeftButton);
    return fileDialog.requests.back().fileName;
  }

  // Drags `urls` over the box and drops them there; gives whether the drop was taken.
  bool Drop(QLineEdit* pathEdit, const QList<QUrl>& urls) {
    QMimeData data;
    data.setUrls(urls);
    const QPoint at = pathEdit->rect().center();
    QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(pathEdit, &enter);
    if (!enter.isAccepted()) return false;
    QDropEvent drop(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(pathEdit, &drop);
    return drop.isAccepted();
  }
};

TEST_F(GivenFilesTest, CommandLineFillsBothBoxesWithFullNamesAsBrowseWould) {
  const QString lender = FileIn(QStringLiteral("county"), QStringLiteral("base.zip"));
  const QString list = FileIn(QStringLiteral("lists"), QStringLiteral("parcels.txt"));
  // The second name is relative to the folder the program started in, not to the first file's.
  const QStringList ignored =
      OpenGivenFiles(*form, {QStringLiteral("county/base.zip"), QStringLiteral("lists/parcels.txt"),
                             QStringLiteral("third.txt")});
  EXPECT_EQ(form->DataPathEdit->text(), lender);
  EXPECT_EQ(form->ListPathEdit->text(), list);
  EXPECT_EQ(QDir::currentPath(), QFileInfo(list).absolutePath());
  EXPECT_EQ(ignored, QStringList{QStringLiteral("third.txt")});
  EXPECT_EQ(DialogFileName(form->DataBrowseButton), lender);
  EXPECT_EQ(form->DataPathEdit->text(), lender);
  EXPECT_EQ(DialogFileName(form->ListBrowseButton), list);
}

TEST_F(GivenFilesTest, CommandLineWithOneFileOrNoneLeavesTheOtherBoxAlone) {
  const QString lender = FileIn(QStringLiteral("county"), QStringLiteral("base.csv"));
  EXPECT_TRUE(OpenGivenFiles(*form, {}).isEmpty());
  EXPECT_EQ(QDir::currentPath(), FolderPath());
  EXPECT_TRUE(form->DataPathEdit->text().isEmpty());
  OpenGivenFiles(*form, {lender});
  EXPECT_EQ(form->DataPathEdit->text(), lender);
  EXPECT_TRUE(form->ListPathEdit->text().isEmpty());
  EXPECT_EQ(QDir::currentPath(), QFileInfo(lender).absolutePath());
}

TEST_F(GivenFilesTest, FileDroppedOnAPathBoxIsTakenAsIfChosenWithBrowse) {
  struct Case {
    QLineEdit* pathEdit;
    QPushButton* browseButton;
    QString folderName;
  };
  const Case cases[] = {{form->DataPathEdit, form->DataBrowseButton, QStringLiteral("lender")},
                        {form->ListPathEdit, form->ListBrowseButton, QStringLiteral("list")}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.folderName.toStdString());
    const QString file = FileIn(c.folderName, QStringLiteral("dropped file.csv"));
    c.pathEdit->setText(QStringLiteral("typed before"));
    EXPECT_TRUE(Drop(c.pathEdit, {QUrl::fromLocalFile(file)}));
    EXPECT_EQ(c.pathEdit->text(), file);
    EXPECT_EQ(QDir::currentPath(), QFileInfo(file).absolutePath());
    EXPECT_EQ(DialogFileName(c.browseButton), file);
  }
}

TEST_F(GivenFilesTest, DropsOfSeveralFilesOrOfAWebAddressAreNotTaken) {
  const QString one = FileIn(QStringLiteral("a"), QStringLiteral("one.csv"));
  const QString two = FileIn(QStringLiteral("a"), QStringLiteral("two.csv"));
  const QList<QUrl> drops[] = {{QUrl::fromLocalFile(one), QUrl::fromLocalFile(two)},
                               {QUrl(QStringLiteral("https://example.org/base.csv"))}};
  for (const QList<QUrl>& urls : drops) {
    EXPECT_FALSE(Drop(form->DataPathEdit, urls));
    EXPECT_TRUE(form->DataPathEdit->text().isEmpty());
    EXPECT_EQ(QDir::currentPath(), FolderPath());
  }
}

}  // namespace
}  // namespace ostrivel::app
