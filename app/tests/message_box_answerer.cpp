// The program's message boxes answered in the user's place, with OK or with Enter, and what each
// box said recorded.

#include "message_box_answerer.h"

#include <QAbstractButton>
#include <QApplication>
#include <QEvent>
#include <QPointer>
#include <QTest>
#include <QTimer>

namespace ostrivel::app {

MessageBoxAnswerer::MessageBoxAnswerer() { qApp->installEventFilter(this); }

MessageBoxAnswerer::~MessageBoxAnswerer() { qApp->removeEventFilter(this); }

bool MessageBoxAnswerer::eventFilter(QObject* watched, QEvent* event) {
  auto* box = qobject_cast<QMessageBox*>(watched);
  if (box && event->type() == QEvent::Show) {
    boxes.push_back({box->windowTitle(), box->text(), box->icon(), false});
    // Answered from the box's own event loop, once it runs.
    QTimer::singleShot(0, box, [this, box = QPointer<QMessageBox>(box), index = boxes.size() - 1] {
      if (whileShown) whileShown();
      if (!box) return;
      if (byKeyboard) {
        QTest::keyClick(box->focusWidget() ? box->focusWidget() : box.data(), Qt::Key_Return);
        boxes[index].answered = !box->isVisible();
        // A box that Enter left open is closed all the same, so that the test goes on to fail.
        if (!boxes[index].answered) box->button(QMessageBox::Ok)->click();
        return;
      }
      boxes[index].answered = true;
      box->button(QMessageBox::Ok)->click();
    });
  }
  return QObject::eventFilter(watched, event);
}

}  // namespace ostrivel::app
