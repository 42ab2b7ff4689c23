// The fixture of the window tests: the real main window, shown in a temporary folder, with its
// dialogs and message boxes answered by the test.

#pragma once

#include <gtest/gtest.h>

#include <QTest>
#include <memory>

#include "answering_file_dialog.h"
#include "app/ostrivel_form.h"
#include "app/recent_documents.h"
#include "lookup/tests/temp_folder.h"
#include "message_box_answerer.h"

namespace ostrivel::app {

// The real main window, shown, in a temporary folder that is also the current directory. Its
// dialogs and message boxes are answered by the test.
class FormTest : public ::testing::Test {
 protected:
  void SetUp() override {
    form = std::make_unique<TOstrivelForm>(fileDialog, recentDocuments);
    form->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
  }

  void TearDown() override { form.reset(); }

  QString FolderPath() const { return QString::fromStdString(folder.Path().string()); }
  QString Path(const QString& name) const { return FolderPath() + '/' + name; }

  lookup::testing::TempFolder folder;
  AnsweringFileDialog fileDialog;
  RecentDocuments recentDocuments{Path(QStringLiteral("recently-used.xbel"))};
  MessageBoxAnswerer messageBoxes;
  std::unique_ptr<TOstrivelForm> form;
};

}  // namespace ostrivel::app
