// ostrivel-batch: the lookup run without the window, for scripts and scheduled jobs.

#include <unistd.h>

#include <iostream>
#include <new>
#include <string>
#include <vector>

#include "archive/archive_step.h"
#include "cli/batch_window.h"
#include "cli/options.h"
#include "lookup/errors.h"
#include "lookup/lookup_list_file.h"
#include "lookup/lookup_run.h"
#include "lookup/utf_text.h"

namespace {

using namespace ostrivel;

enum ExitCode { kDone = 0, kRunFailed = 1, kUsageOrMissingInput = 2 };

std::string StandardInput() {
  std::string bytes;
  char buffer[65536];
  for (;;) {
    ssize_t got = ::read(STDIN_FILENO, buffer, sizeof buffer);
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) break;
    bytes.append(buffer, static_cast<std::size_t>(got));
  }
  return bytes;
}

int Run(const cli::Options& options) {
  const bool listFromInput = options.lookupPath == "-";
  std::u16string lookupPath =
      options.lookupPath && !listFromInput ? lookup::FromUtf8(*options.lookupPath) : u"";
  cli::BatchWindow window(lookup::FromUtf8(options.lenderPath), std::move(lookupPath), std::cout,
                          std::cerr, ::isatty(STDERR_FILENO) == 1, options.quiet);
  if (listFromInput) window.TypeList(lookup::LookupListText(StandardInput()));

  lookup::LenderTable lenderGrid;
  lookup::ReportList foundMemo;
  lookup::ReportList notFoundMemo;
  lookup::ProcessClick(window, lenderGrid, foundMemo, notFoundMemo, archive::ArchiveStep);
  if (window.Error()) {
    std::cerr << *window.Error();
    return kUsageOrMissingInput;
  }
  if (options.timings) std::cerr << window.Timings().Report();
  return kDone;
}

}  // namespace

int main(int argc, char** argv) {
  try {
    cli::Options options = cli::ParseOptions(std::vector<std::string>(argv + 1, argv + argc));
    switch (options.action) {
      case cli::Options::Action::Help:
        std::cout << cli::kUsage;
        return kDone;
      case cli::Options::Action::Version:
        std::cout << "ostrivel-batch " OSTRIVEL_VERSION "\n";
        return kDone;
      case cli::Options::Action::Run:
        return Run(options);
    }
  } catch (const cli::UsageError& error) {
    std::cerr << "ostrivel-batch: " << error.message << "\n\n" << cli::kUsage;
    return kUsageOrMissingInput;
  } catch (const std::bad_alloc&) {
    std::cerr << "Out of memory.\n";
    return kRunFailed;
  } catch (const std::exception& failure) {
    std::cerr << lookup::WithFullStop(failure.what()) << '\n';
    return kRunFailed;
  }
  return kDone;
}
