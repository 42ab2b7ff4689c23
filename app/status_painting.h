// The status label's painting during a run: progress texts no more often than the screen shows
// them, and every text told to a screen reader.

#pragma once

#include <QElapsedTimer>
#include <QObject>
#include <QString>
#include <QTimer>

class QLabel;

namespace ostrivel::app {

// Sets the status label's text and paints it. A text set just after the run handled pending
// events is a progress text, set again within microseconds on a long list: it is painted only when
// a frame's time has passed since the last paint, and otherwise a frame after that one, when
// events are next handled, if no newer text has come meanwhile. Any other text is painted at once,
// and so is an unpainted text that the run leaves without handling events: the last progress text
// before "Writing Files..." is on the screen before the files are written. A screen reader hears
// the texts as they are painted: the label's accessible name is the text last painted, and each
// change of it is announced.
class StatusPainting : public QObject {
 public:
  explicit StatusPainting(QLabel* label);

  void Show(const QString& text);

  // Called just before the run handles pending events.
  void BeforePendingEvents();

 private:
  bool FrameHasPassed() const;
  void Paint();

  QLabel* label_;
  QElapsedTimer sincePaint_;
  QTimer nextFrame_;
  bool unpainted_ = false;
  bool eventsSinceText_ = false;
};

}  // namespace ostrivel::app
