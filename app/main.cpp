// ostrivel: the window on Linux desktops, opened with the lender file and lookup file it is given.

#include <iostream>
#include <string>
#include <vector>

#include "app/application.h"
#include "app/file_dialog.h"
#include "app/given_files.h"
#include "app/ostrivel_form.h"
#include "app/recent_documents.h"
#include "app/tahoma_font.h"
#include "app/window_icon.h"
#include "lookup/run/window_command_line.h"

namespace {

void Run(ostrivel::app::Application& application, const QStringList& files) {
  ostrivel::app::LoadTahoma();
  ostrivel::app::SystemFileDialog fileDialog;
  const ostrivel::app::RecentDocuments recentDocuments(
      ostrivel::app::RecentDocuments::DesktopListPath());
  ostrivel::app::TOstrivelForm OstrivelForm(fileDialog, recentDocuments);
  const QStringList ignored = ostrivel::app::OpenGivenFiles(OstrivelForm, files);
  if (!ignored.isEmpty()) {
    std::cerr << "ostrivel: only a lender file and a lookup file are taken; ignored: "
              << ignored.join(QStringLiteral(" ")).toStdString() << '\n';
  }
  OstrivelForm.show();
  application.exec();
}

}  // namespace

int main(int argc, char* argv[]) {
  // Answered before the application object is made, which needs a display: a terminal without
  // one gets its answer too.
  std::vector<std::u16string> arguments;
  for (int i = 1; i < argc; ++i)
    arguments.push_back(QString::fromLocal8Bit(argv[i]).toStdU16String());
  if (const auto answer = ostrivel::lookup::WindowCommandLineAnswer(arguments, OSTRIVEL_VERSION)) {
    std::cout << *answer;
    return std::cout.flush() ? 0 : 1;
  }
  ostrivel::app::Application application(argc, argv);
  // Lets the desktop find the menu entry, and with it the icon, of this window.
  QGuiApplication::setDesktopFileName(QStringLiteral("org.ostrivel.Ostrivel"));
  // Every window of the program, the message boxes too, carries the icon itself as well, for the
  // desktops and window switchers that look at the window only.
  QApplication::setWindowIcon(ostrivel::app::WindowIcon());
  // The application object has taken its own options, such as -platform, out of argv.
  QStringList files;
  for (int i = 1; i < argc; ++i) files << QString::fromLocal8Bit(argv[i]);
  try {
    Run(application, files);
  } catch (...) {
    application.ReportFailure(std::current_exception());
  }
  return 0;
}
