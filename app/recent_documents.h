// The desktop's list of recent documents, to which a lookup file chosen in the window is added.

#pragma once

#include <QString>

namespace ostrivel::app {

// The desktop's list of recently used documents, kept in the freedesktop bookmark file
// (recently-used.xbel) that file managers and open dialogs read.
class RecentDocuments {
 public:
  // The list in the file at `listPath`; DesktopListPath() for the desktop's own.
  explicit RecentDocuments(QString listPath);

  // The user's list: recently-used.xbel in the user's data folder (~/.local/share).
  static QString DesktopListPath();

  // Adds the file to the list as used now by this program, or marks it used again when it is
  // listed already. A list that cannot be read or written is left as it is: the list is a
  // convenience of the desktop, and failing to keep it is no failure of the program.
  void Add(const QString& fileName) const;

 private:
  QString listPath_;
};

}  // namespace ostrivel::app
