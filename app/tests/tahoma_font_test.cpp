// The window drawn in the Tahoma of the fonts-wine package where the system has no Tahoma.

#include "app/tahoma_font.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QFontInfo>
#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QTemporaryDir>

#include "answering_file_dialog.h"
#include "app/ostrivel_form.h"

namespace ostrivel::app {
namespace {

TEST(TahomaFont, WindowIsDrawnInTheWineTahomaWhereTheSystemHasNone) {
  if (!QFile::exists(kWineTahomaFiles[0])) GTEST_SKIP() << "fonts-wine is not installed";
  ASSERT_TRUE(LoadTahoma());
  AnsweringFileDialog fileDialog;
  QTemporaryDir folder;
  const RecentDocuments recentDocuments(folder.filePath(QStringLiteral("recently-used.xbel")));
  TOstrivelForm form(fileDialog, recentDocuments);
  struct Case {
    QWidget* control;
    int pixelSize;
  };
  for (const Case& c :
       {Case{form.DataPathEdit, 11}, Case{form.Label1, 15}, Case{form.StatusLabel, 13}}) {
    const QFontInfo font(c.control->font());
    EXPECT_EQ(font.family(), QStringLiteral("Tahoma")) << c.control->objectName().toStdString();
    EXPECT_EQ(font.pixelSize(), c.pixelSize) << c.control->objectName().toStdString();
  }
  // The labels' boxes were made to the width of their texts.
  for (const QLabel* label : {form.Label1, form.Label2}) {
    EXPECT_LE(QFontMetrics(label->font()).horizontalAdvance(label->text()), label->width())
        << label->text().toStdString();
  }
}

}  // namespace
}  // namespace ostrivel::app
