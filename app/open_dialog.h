// A browse dialog of the window: its file types, and the last file chosen, with which it opens
// again.

#pragma once

#include <QString>
#include <QStringList>

#include "app/file_dialog.h"
#include "app/recent_documents.h"
#include "lookup/run/chosen_file.h"

class QWidget;

namespace ostrivel::app {

// A browse dialog of the window: the file types it offers, and the file and file type of its
// last confirmed choice, with which it opens next time.
class OpenDialog {
 public:
  // `recentDocuments`, when given, receives every confirmed choice.
  OpenDialog(FileDialog& fileDialog, QStringList filters, const RecentDocuments* recentDocuments);

  // Shows the dialog modally. A confirmed choice is taken (lookup::ChosenFile) with its file type;
  // after Cancel the dialog keeps its last confirmed choice.
  void Execute(QWidget* parent);

  // Takes `fileName` as a confirmed choice made in the dialog, file type aside: for a file
  // given to the window another way, such as dropped on its path box.
  void Choose(const QString& fileName);

  // The file of the last confirmed choice; empty before the first.
  const QString& FileName() const { return fileName_; }

 private:
  FileDialog& fileDialog_;
  QStringList filters_;
  lookup::ChosenFile choice_;
  QString fileName_;  // the choice's, as the dialog and the path box show it
  QString filter_;
};

}  // namespace ostrivel::app
