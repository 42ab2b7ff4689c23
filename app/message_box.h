// The modal message boxes of the window: the total, the errors and the error report.

#pragma once

#include <QMessageBox>
#include <QString>

class QWidget;

namespace ostrivel::app {

// A modal box with an OK button; returns when the user has closed it. The text is shown as it
// is, never as markup.
void ShowMessageBox(QWidget* parent, const QString& text, const QString& caption,
                    QMessageBox::Icon icon);

}  // namespace ostrivel::app
