// The application title, which captions the error report, with Qt's rule for lower case.

#include "app/application_title.h"

#include <QStringView>
#include <string>
#include <string_view>

#include "lookup/run/window_design.h"

namespace ostrivel::app {
namespace {

std::u16string ToLower(std::u16string_view text) {
  return QStringView(text).toString().toLower().toStdU16String();
}

}  // namespace

QString ApplicationTitle(const QString& programFilePath) {
  return QString::fromStdU16String(
      lookup::ApplicationTitle(programFilePath.toStdU16String(), ToLower));
}

}  // namespace ostrivel::app
