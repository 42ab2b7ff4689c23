// The batch command's console on POSIX systems, where the streams carry bytes as written and
// standard input opens by a name of its own.

#include <unistd.h>

#include "cli/console.h"

namespace ostrivel::cli {

std::vector<std::string> CommandArguments(int argc, char** argv) {
  return std::vector<std::string>(argv + 1, argv + argc);
}

// The streams carry bytes as they are written.
void PrepareStandardStreams() {}

bool ErrorIsTerminal() { return ::isatty(STDERR_FILENO) == 1; }

// Standard input has a name of its own, which opens it as a file like any other.
StandardInput::StandardInput() : fileName_("/dev/stdin") {}

StandardInput::~StandardInput() = default;

}  // namespace ostrivel::cli
