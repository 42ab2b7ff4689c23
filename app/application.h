// The window program's application object, where a failure that escapes an event handler is
// shown in the error report.

#pragma once

#include <QApplication>
#include <exception>
#include <string_view>

namespace ostrivel::app {

// The application object. Every failure that escapes an event handler ends here, since Qt lets
// no exception cross its event loop: it is shown in the error report and the program goes on.
class Application : public QApplication {
  Q_OBJECT

 public:
  Application(int& argc, char** argv);

  bool notify(QObject* receiver, QEvent* event) override;

  // The error report: the failure's message, with a full stop added where it ends in a letter,
  // digit or the like, and below a blank line the hint (UTF-8) when there is one, in a modal box
  // with the error icon captioned with the application title.
  void ReportFailure(const std::exception_ptr& failure, std::string_view hint = {});
};

}  // namespace ostrivel::app
