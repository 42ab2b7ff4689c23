// The batch command's options, as its command line gives them, and its usage text.

#pragma once

#include <optional>
#include <string>
#include <vector>

namespace ostrivel::cli {

// What the command line asks for.
struct Options {
  enum class Action { Run, Help, Version };
  Action action = Action::Run;
  std::string lenderPath;
  std::optional<std::string> lookupPath;  // "-" reads the list from standard input
  bool quiet = false;
  bool timings = false;
};

// Reads the arguments after the program name. Throws UsageError for a missing value, an unknown
// option, or no argument at all. A lender path left out is the run's own missing input.
Options ParseOptions(const std::vector<std::string>& arguments);

struct UsageError {
  std::string message;
};

extern const char* const kUsage;

}  // namespace ostrivel::cli
