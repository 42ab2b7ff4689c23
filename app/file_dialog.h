// The open dialog the browse buttons ask through, kept apart so that tests can answer it.

#pragma once

#include <QString>
#include <QStringList>
#include <optional>

class QWidget;

namespace ostrivel::app {

// A confirmed choice in an open dialog: the file, and the file type in force when it was chosen.
struct FileChoice {
  QString fileName;
  QString filter;
};

// Asks the user for one file to open, in a modal dialog. The window's browse dialogs ask through
// this, so that tests can answer in the user's place.
class FileDialog {
 public:
  virtual ~FileDialog() = default;

  // Offers the file types `filters` ("TXT Files (*.txt)") with `filter` selected and `fileName`
  // filled in. Gives the choice, which need not name an existing file, or nothing after Cancel.
  virtual std::optional<FileChoice> AskOpenFile(QWidget* parent, const QStringList& filters,
                                                const QString& filter, const QString& fileName) = 0;
};

// The toolkit's own open dialog.
class SystemFileDialog final : public FileDialog {
 public:
  std::optional<FileChoice> AskOpenFile(QWidget* parent, const QStringList& filters,
                                        const QString& filter, const QString& fileName) override;
};

}  // namespace ostrivel::app
