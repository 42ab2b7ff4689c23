// The status label painted by the windows' painting rule, with Qt.

#include "app/status_painting.h"

#include <QLabel>
#include <QStringView>

namespace ostrivel::app {

StatusPainting::StatusPainting(QLabel* label) : label_(label) {
  nextFrame_.setSingleShot(true);
  connect(&nextFrame_, &QTimer::timeout, this, [this] { painting_.FrameTimerCame(); });
}

void StatusPainting::SetText(std::u16string_view text, bool paintNow) {
  const QString shown = QStringView(text).toString();
  // While the label has an accessible name of its own, setting its text announces nothing to a
  // screen reader: the name, and with it the announcement, follows the text when it is painted.
  if (paintNow) label_->setAccessibleName(shown);
  label_->setUpdatesEnabled(false);
  label_->setText(shown);
}

void StatusPainting::Paint() {
  if (label_->accessibleName() != label_->text()) label_->setAccessibleName(label_->text());
  label_->setUpdatesEnabled(true);
  label_->repaint();
}

void StatusPainting::StartFrameTimer(std::chrono::milliseconds wait) { nextFrame_.start(wait); }

void StatusPainting::StopFrameTimer() { nextFrame_.stop(); }

}  // namespace ostrivel::app
