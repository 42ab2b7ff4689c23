// The status label painted by the windows' painting rule, with Qt: the label kept from painting
// between paints, the frame timer, and the texts told to a screen reader.

#pragma once

#include <QObject>
#include <QTimer>
#include <chrono>
#include <string_view>

#include "lookup/run/status_painting.h"

class QLabel;

namespace ostrivel::app {

// A screen reader hears the texts as they are painted: the label's accessible name is the text
// last painted, and each change of it is announced.
class StatusPainting : public QObject, private lookup::StatusLabel {
 public:
  explicit StatusPainting(QLabel* label);

  void Show(std::u16string_view text) { painting_.Show(text); }

  // Called just before the run handles pending events.
  void BeforePendingEvents() { painting_.BeforePendingEvents(); }

 private:
  void SetText(std::u16string_view text, bool paintNow) override;
  void Paint() override;
  void StartFrameTimer(std::chrono::milliseconds wait) override;
  void StopFrameTimer() override;

  QLabel* label_;
  QTimer nextFrame_;
  lookup::StatusPainting painting_{*this};
};

}  // namespace ostrivel::app
