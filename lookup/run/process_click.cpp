// The Process button's click handler: a lookup run shown in the window.

#include "lookup/run/process_click.h"

#include <exception>
#include <utility>

#include "lookup/text/utf_text.h"

namespace ostrivel::lookup {
namespace {

// The run's events shown as the window has always shown them.
class WindowListener final : public RunListener {
 public:
  explicit WindowListener(Window& window) : window_(window) {}

  void PhaseBegins(RunPhase phase) override { window_.MarkPhase(phase); }
  void HandlePendingEvents() override { window_.ProcessPendingEvents(); }

 protected:
  void ShowStatus(std::u16string_view text) override { window_.SetStatus(text); }
  void ShowMessage(std::u16string_view text, std::u16string_view caption,
                   MessageIcon icon) override {
    window_.ShowMessage(text, caption, icon);
  }

 private:
  Window& window_;
};

// The list box as the run's lookup list.
class ListBox final : public LookupList {
 public:
  explicit ListBox(Window& window) : window_(window) {}

  bool IsEmpty() override { return window_.LookupListIsEmpty(); }
  std::int32_t LineCount() override { return window_.LookupLineCount(); }
  std::u16string Line(std::int32_t index) override { return window_.LookupLine(index); }
  void SetText(std::u16string text) override { window_.SetLookupListText(std::move(text)); }

 private:
  Window& window_;
};

}  // namespace

RunResult ProcessClickResult(Window& window) {
  window.SetProcessEnabled(false);
  // The run works with these copies to its end; edits of the boxes meanwhile do not reach it.
  const RunInputs inputs{ToUtf8(window.DataPathText()), ToUtf8(window.ListPathText())};
  ListBox list(window);
  WindowListener listener(window);
  RunResult result = RunLookup(inputs, list, listener);
  window.SetProcessEnabled(true);
  return result;
}

void ProcessClick(Window& window) {
  const RunResult result = ProcessClickResult(window);
  if (result.failure) std::rethrow_exception(result.failure);
}

}  // namespace ostrivel::lookup
