// The program's message boxes answered in the user's place, with OK or with Enter, and what each
// box said recorded.

#pragma once

#include <QMessageBox>
#include <QObject>
#include <QString>
#include <functional>
#include <vector>

namespace ostrivel::app {

// Closes every message box with OK as soon as it is shown, and records what it said. While it
// lives, the real boxes of the program are answered in the user's place.
class MessageBoxAnswerer : public QObject {
 public:
  struct Box {
    QString caption;
    QString text;
    QMessageBox::Icon icon;
    bool answered;  // false for a box that closed before the user could answer it, or that
                    // Enter did not close
  };

  MessageBoxAnswerer();
  ~MessageBoxAnswerer() override;

  // Runs while each box is still open, before it is answered.
  std::function<void()> whileShown;

  // Answers with Enter, as a keyboard user does, instead of a click on OK.
  bool byKeyboard = false;

  std::vector<Box> boxes;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
};

}  // namespace ostrivel::app
