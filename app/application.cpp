// The window program's application object, where a failure that escapes an event handler is
// shown in the error report.

#include "app/application.h"

#include "app/application_title.h"
#include "app/message_box.h"
#include "lookup/errors/failure_message.h"

namespace ostrivel::app {

Application::Application(int& argc, char** argv) : QApplication(argc, argv) {}

bool Application::notify(QObject* receiver, QEvent* event) {
  try {
    return QApplication::notify(receiver, event);
  } catch (...) {
    ReportFailure(std::current_exception());
    return false;
  }
}

void Application::ReportFailure(const std::exception_ptr& failure, std::string_view hint) {
  const std::string text = lookup::ErrorReportText(failure, hint);
  ShowMessageBox(activeWindow(), QString::fromStdString(text),
                 ApplicationTitle(applicationFilePath()), QMessageBox::Critical);
}

}  // namespace ostrivel::app
