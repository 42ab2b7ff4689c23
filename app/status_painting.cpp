// The status label's painting during a run: progress texts no more often than the screen shows
// them, and every text told to a screen reader.

#include "app/status_painting.h"

#include <QLabel>

namespace ostrivel::app {

namespace {

// About what a screen shows in a second: more paints than that are never seen.
constexpr int kFrameMilliseconds = 16;

}  // namespace

StatusPainting::StatusPainting(QLabel* label) : label_(label) {
  nextFrame_.setSingleShot(true);
  connect(&nextFrame_, &QTimer::timeout, this, &StatusPainting::Paint);
}

void StatusPainting::Show(const QString& text) {
  const bool progress = eventsSinceText_;
  eventsSinceText_ = false;
  if (unpainted_ && !progress) Paint();
  const bool paintNow = !progress || FrameHasPassed();
  // While the label has an accessible name of its own, setting its text announces nothing to a
  // screen reader: the name, and with it the announcement, follows the text when it is painted.
  if (paintNow) label_->setAccessibleName(text);
  // Kept from painting until Paint(): setting the text alone would have it painted at the next
  // handling of events, which comes every tenth line.
  label_->setUpdatesEnabled(false);
  label_->setText(text);
  if (paintNow) {
    Paint();
    return;
  }
  unpainted_ = true;
  if (!nextFrame_.isActive()) {
    nextFrame_.start(kFrameMilliseconds - static_cast<int>(sincePaint_.elapsed()));
  }
}

void StatusPainting::BeforePendingEvents() {
  eventsSinceText_ = true;
  if (unpainted_ && FrameHasPassed()) Paint();
}

bool StatusPainting::FrameHasPassed() const {
  return !sincePaint_.isValid() || sincePaint_.elapsed() >= kFrameMilliseconds;
}

void StatusPainting::Paint() {
  nextFrame_.stop();
  if (label_->accessibleName() != label_->text()) label_->setAccessibleName(label_->text());
  label_->setUpdatesEnabled(true);
  label_->repaint();
  sincePaint_.start();
  unpainted_ = false;
}

}  // namespace ostrivel::app
