// A window that records what a run shows, for the tests that drive the Process command.

#pragma once

#include <functional>
#include <string>
#include <vector>

#include "lookup/lookup_list/plain_lookup_list.h"
#include "lookup/run/process_click.h"
#include "lookup/text/utf_text.h"

namespace ostrivel::lookup::testing {

// A window that keeps what the run shows it, for tests: status texts, message boxes, the phases
// marked and whether Process is enabled. A test can act at each progress point through
// onPendingEvents.
class RecordingWindow : public Window {
 public:
  struct Message {
    std::string text;  // UTF-8, for readable failures
    std::string caption;
    MessageIcon icon;
  };

  std::u16string dataPath;
  std::u16string listPath;
  PlainLookupList list;
  std::vector<std::string> statuses;
  std::vector<Message> messages;
  std::vector<RunPhase> phases;
  bool processEnabled = true;
  std::function<void()> onPendingEvents;

  std::u16string DataPathText() override { return dataPath; }
  std::u16string ListPathText() override { return listPath; }
  bool LookupListIsEmpty() override { return list.IsEmpty(); }
  std::int32_t LookupLineCount() override { return list.LineCount(); }
  std::u16string LookupLine(std::int32_t index) override { return list.Line(index); }
  void SetLookupListText(std::u16string text) override { list.SetText(std::move(text)); }
  void SetStatus(std::u16string_view text) override { statuses.push_back(ToUtf8(text)); }
  void ProcessPendingEvents() override {
    if (onPendingEvents) onPendingEvents();
  }
  void ShowMessage(std::u16string_view text, std::u16string_view caption,
                   MessageIcon icon) override {
    messages.push_back({ToUtf8(text), ToUtf8(caption), icon});
  }
  void SetProcessEnabled(bool enabled) override { processEnabled = enabled; }
  void MarkPhase(RunPhase phase) override { phases.push_back(phase); }
};

}  // namespace ostrivel::lookup::testing
