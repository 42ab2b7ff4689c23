#pragma once

#include <gtest/gtest.h>

#include <QDir>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

#include "answering_file_dialog.h"
#include "app/ostrivel_form.h"
#include "app/recent_documents.h"
#include "message_box_answerer.h"

namespace ostrivel::app {

// The real main window, shown, in a temporary folder that is also the current directory. Its
// dialogs and message boxes are answered by the test.
class FormTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(folder.isValid());
    previousDirectory = QDir::currentPath();
    QDir::setCurrent(folder.path());
    form = std::make_unique<TOstrivelForm>(fileDialog, recentDocuments);
    form->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
  }

  void TearDown() override {
    form.reset();
    QDir::setCurrent(previousDirectory);
  }

  QString Path(const QString& name) const { return folder.filePath(name); }

  QTemporaryDir folder;
  QString previousDirectory;
  AnsweringFileDialog fileDialog;
  RecentDocuments recentDocuments{folder.filePath(QStringLiteral("recently-used.xbel"))};
  MessageBoxAnswerer messageBoxes;
  std::unique_ptr<TOstrivelForm> form;
};

}  // namespace ostrivel::app
