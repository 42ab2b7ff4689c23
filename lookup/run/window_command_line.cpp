// What the window program's command line asks for besides its files: its help or its version,
// which both windows answer on standard output instead of opening.

#include "lookup/run/window_command_line.h"

#include <algorithm>

namespace ostrivel::lookup {

namespace {

constexpr std::string_view kWindowHelp =
    "Usage: ostrivel [LENDER [LOOKUP]]\n"
    "       ostrivel --help | --version\n"
    "\n"
    "Opens the window in which a lender file and a lookup list are named. Process looks every\n"
    "parcel number of the list up in the lender file's first column, writes LockBoxFile.txt\n"
    "(found) and LockBoxNotFound.txt (not found), and shows the total.\n"
    "\n"
    "LENDER fills the lender file box and LOOKUP the lookup file box, as if each had been chosen\n"
    "with Browse: the reports are written into the folder of the last one given.\n"
    "\n"
    "  --help      print this help\n"
    "  --version   print the version\n"
    "\n"
    "The same run without a window, for scripts and scheduled jobs: ostrivel-batch --help.\n";

bool Asks(const std::vector<std::u16string>& arguments, std::u16string_view option) {
  return std::find(arguments.begin(), arguments.end(), option) != arguments.end();
}

}  // namespace

std::optional<std::string> WindowCommandLineAnswer(const std::vector<std::u16string>& arguments,
                                                   std::string_view version) {
  if (Asks(arguments, u"--help")) return std::string(kWindowHelp);
  if (Asks(arguments, u"--version")) return "ostrivel " + std::string(version) + "\n";
  return std::nullopt;
}

}  // namespace ostrivel::lookup
