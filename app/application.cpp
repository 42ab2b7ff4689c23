#include "app/application.h"

#include "app/application_title.h"
#include "app/message_box.h"
#include "lookup/errors.h"
#include "lookup/failure_message.h"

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

void Application::ReportFailure(const std::exception_ptr& failure) {
  const std::string message = lookup::WithFullStop(lookup::FailureMessage(failure));
  ShowMessageBox(activeWindow(), QString::fromStdString(message),
                 ApplicationTitle(applicationFilePath()), QMessageBox::Critical);
}

}  // namespace ostrivel::app
