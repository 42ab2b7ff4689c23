// The batch command's options, as its command line gives them, and its usage text.

#pragma once

#include <string>
#include <vector>

namespace ostrivel::cli {

// What the command line asks for.
struct Options {
  enum class Action { Run, Help, Version };
  Action action = Action::Run;
  std::string lenderPath;  // empty when left out, which the run tells as its own missing input
  std::string lookupPath;  // "-" reads the list from standard input
  bool quiet = false;
  bool timings = false;
  bool strict = false;
  bool json = false;
};

// Reads the arguments after the program name, the way people expect of a command: "--lender PATH"
// or "--lender=PATH", "-h" and "-V" for "--help" and "--version". Throws UsageError for an unknown
// option or argument, a missing or empty value, a value given to an option that takes none, an
// option given twice, or a run without "--lookup". Help and version are answered whatever else the
// line asks, once it holds no usage error; help wins over version.
Options ParseOptions(const std::vector<std::string>& arguments);

// What is wrong with the command line, in one line.
struct UsageError {
  std::string message;
};

extern const char* const kUsage;

}  // namespace ostrivel::cli
