// The batch command's run, as its main makes it, with its file calls (or only its renames) slowed
// by a random few milliseconds, as on a busy network share: for tests that start several such runs
// at once in one folder. Prints the total on standard output, the failure's message on standard
// error, and, on standard error too, how long the run waited for the folder's lock. The run starts
// once the file START exists, so that runs started one after another can begin at one moment.
//
//   slowed_batch_run START LENDER LOOKUP SLOWEST_MICROSECONDS SEED [renames]

#include <chrono>
#include <filesystem>
#include <iostream>
#include <string>
#include <thread>

#include "archive/archive_step.h"
#include "cli/batch_window.h"
#include "cli/console.h"
#include "lookup/errors/errors.h"
#include "lookup/platform/file_calls.h"
#include "lookup/run/lookup_run.h"
#include "lookup/tests/temp_folder.h"
#include "lookup/text/utf_text.h"

namespace {

using namespace ostrivel;
using Clock = std::chrono::steady_clock;

// The batch command's window, timing each wait for the folder from its first call to the next
// status text.
class TimedWaitWindow : public cli::BatchWindow {
 public:
  using BatchWindow::BatchWindow;

  void WaitForFolder() override {
    if (!waiting_) waitStart_ = Clock::now();
    waiting_ = true;
    BatchWindow::WaitForFolder();
  }
  void SetStatus(std::u16string_view text) override {
    EndWait();
    BatchWindow::SetStatus(text);
  }
  void EndWait() {
    if (!waiting_) return;
    waited_ += Clock::now() - waitStart_;
    waiting_ = false;
  }
  Clock::duration Waited() const { return waited_; }

 private:
  bool waiting_ = false;
  Clock::time_point waitStart_;
  Clock::duration waited_{};
};

}  // namespace

int main(int argc, char** argv) {
  cli::PrepareStandardStreams();
  const std::vector<std::string> arguments = cli::CommandArguments(argc, argv);
  if (arguments.size() != 5 && (arguments.size() != 6 || arguments[5] != "renames")) {
    std::cerr
        << "usage: slowed_batch_run START LENDER LOOKUP SLOWEST_MICROSECONDS SEED [renames]\n";
    return 2;
  }
  while (!std::filesystem::exists(lookup::testing::PathFromUtf8(arguments[0]))) {
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  lookup::FileCallFaults slowed;
  slowed.slowest = std::chrono::microseconds(std::stoll(arguments[3]));
  slowed.seed = std::stoull(arguments[4]);
  if (arguments.size() == 6) slowed.slowedOnly = lookup::FileCall::Rename;
  lookup::SetFileCallFaults(slowed);

  TimedWaitWindow window(lookup::FromUtf8(arguments[1]), lookup::FromUtf8(arguments[2]), std::cout,
                         std::cerr, false, true);
  lookup::LenderTable lenderGrid;
  lookup::ReportList foundMemo;
  lookup::ReportList notFoundMemo;
  int exitCode = 0;
  try {
    lookup::ProcessClick(window, lenderGrid, foundMemo, notFoundMemo, archive::ArchiveStep);
    if (window.Error()) {
      std::cerr << *window.Error();
      exitCode = 2;
    }
  } catch (const std::exception& failure) {
    std::cerr << lookup::WithFullStop(failure.what()) << '\n';
    exitCode = 1;
  }
  window.EndWait();
  std::cerr << "waited "
            << std::chrono::duration_cast<std::chrono::milliseconds>(window.Waited()).count()
            << " ms\n";
  return exitCode;
}
