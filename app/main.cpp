#include "app/application.h"
#include "app/file_dialog.h"
#include "app/ostrivel_form.h"
#include "app/recent_documents.h"

namespace {

void Run(ostrivel::app::Application& application) {
  ostrivel::app::SystemFileDialog fileDialog;
  const ostrivel::app::RecentDocuments recentDocuments(
      ostrivel::app::RecentDocuments::DesktopListPath());
  ostrivel::app::TOstrivelForm OstrivelForm(fileDialog, recentDocuments);
  OstrivelForm.show();
  application.exec();
}

}  // namespace

int main(int argc, char* argv[]) {
  ostrivel::app::Application application(argc, argv);
  try {
    Run(application);
  } catch (...) {
    application.ReportFailure(std::current_exception());
  }
  return 0;
}
