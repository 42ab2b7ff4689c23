// The batch command's options, as its command line gives them, and its usage text.

#include "cli/options.h"

namespace ostrivel::cli {

const char* const kUsage =
    "Usage: ostrivel-batch --lender PATH [--lookup PATH] [--quiet] [--timings]\n"
    "       ostrivel-batch --help | --version\n"
    "\n"
    "Looks every parcel number of the lookup list up in the lender file's first column and\n"
    "writes LockBoxFile.txt (found) and LockBoxNotFound.txt (not found) into the current folder.\n"
    "\n"
    "  --lender PATH   the lender file: a delimited text table, or a ZIP archive holding one\n"
    "  --lookup PATH   the lookup list, one parcel number a line; - reads standard input\n"
    "  --quiet         print no status texts on standard error\n"
    "  --timings       print how long each phase of the run took on standard error\n"
    "  --help          print this help\n"
    "  --version       print the version\n"
    "\n"
    "Prints the total on standard output. Exit status: 0 done, 1 the run failed,\n"
    "2 a usage error or missing input.\n";

Options ParseOptions(const std::vector<std::string>& arguments) {
  if (arguments.empty()) throw UsageError{"no lender file given"};
  Options options;
  for (std::size_t i = 0; i < arguments.size(); ++i) {
    const std::string& argument = arguments[i];
    auto value = [&]() -> std::string {
      if (i + 1 >= arguments.size()) throw UsageError{"option " + argument + " needs a value"};
      return arguments[++i];
    };
    if (argument == "--lender") {
      options.lenderPath = value();
    } else if (argument == "--lookup") {
      options.lookupPath = value();
    } else if (argument == "--quiet") {
      options.quiet = true;
    } else if (argument == "--timings") {
      options.timings = true;
    } else if (argument == "--help") {
      options.action = Options::Action::Help;
    } else if (argument == "--version") {
      options.action = Options::Action::Version;
    } else {
      throw UsageError{"unknown option " + argument};
    }
  }
  return options;
}

}  // namespace ostrivel::cli
