// The modal message boxes of the window: the total, the errors and the error report.

#include "app/message_box.h"

namespace ostrivel::app {

void ShowMessageBox(QWidget* parent, const QString& text, const QString& caption,
                    QMessageBox::Icon icon) {
  QMessageBox box(icon, caption, text, QMessageBox::Ok, parent);
  box.setTextFormat(Qt::PlainText);
  box.exec();
}

}  // namespace ostrivel::app
