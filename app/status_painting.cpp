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
  // Kept from painting until Paint(): setting the text alone would have it painted at the next
  // handling of events, which comes every tenth line.
  label_->setUpdatesEnabled(false);
  label_->setText(text);
  if (!progress || FrameHasPassed()) {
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
  label_->setUpdatesEnabled(true);
  label_->repaint();
  sincePaint_.start();
  unpainted_ = false;
}

}  // namespace ostrivel::app
