// A file dropped on a path box from the desktop, taken as if chosen with the box's browse button.

#pragma once

#include <QObject>

#include "app/open_dialog.h"

class QLineEdit;

namespace ostrivel::app {

// Puts `fileName` into the path box as a confirmed choice in the box's browse dialog would: the
// dialog takes it as its choice, and the file's folder becomes the current directory.
void ChooseFile(OpenDialog& dialog, QLineEdit& pathEdit, const QString& fileName);

// Lets one file from the desktop be dropped on a path box, taken as if chosen with the box's
// browse button. Other drops, such as of text, are left to the box. Owned by the box.
class PathDrop : public QObject {
 public:
  PathDrop(OpenDialog& dialog, QLineEdit& pathEdit);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  OpenDialog& dialog_;
  QLineEdit& pathEdit_;
};

}  // namespace ostrivel::app
