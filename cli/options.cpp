// The batch command's options, as its command line gives them, and its usage text.

#include "cli/options.h"

#include <algorithm>
#include <iterator>
#include <string_view>
#include <utility>

namespace ostrivel::cli {

// Holds the help text and turns the argument list into an Options value through a table of rules.
// ParseOptions splits each argument into a name and a possible value, finds the rule by name, and
// lets that rule's function store the value. The first error throws, so a caller never gets
// half-filled options. The help text is written apart from the table, so a change to an option has
// to be made in both.
const char* const kUsage =
    "Usage: ostrivel-batch --lender PATH --lookup PATH [OPTION]...\n"
    "       ostrivel-batch --help | --version\n"
    "\n"
    "Looks every parcel number of the lookup list up in the lender file's first\n"
    "column, writes LockBoxFile.txt (found) and LockBoxNotFound.txt (not found)\n"
    "into the current folder, and prints the total on standard output.\n"
    "\n"
    "  --lender PATH   the lender file: a delimited text table, or a ZIP archive\n"
    "                  holding one\n"
    "  --lookup PATH   the lookup list, one parcel number a line:\n"
    "                  - reads standard input\n"
    "  --quiet         print no phases, progress or summary on standard error\n"
    "  --strict        exit with status 3 when the run finished with a warning\n"
    "  --json          print one JSON object in place of the total line\n"
    "  --timings       print how long each phase took, on standard error\n"
    "  -h, --help      print this help\n"
    "  -V, --version   print the version\n"
    "\n"
    "--lender and --lookup are both required. A value may also follow an \"=\",\n"
    "as in --lender=PATH. No option may be given twice.\n"
    "\n"
    "Standard error gets the phases and progress of the run, a warning for each\n"
    "check of the list that fired (numbers listed more than once, near matches,\n"
    "nothing found, no numbers, amounts counted only in part), and after the run\n"
    "a summary: how many numbers were found and not found, how many rows were\n"
    "written, and the reports' full paths. --quiet leaves out the phases, the\n"
    "progress and the summary, never a warning or a failure.\n"
    "\n"
    "The JSON object holds foundNumbers, foundLines, notFoundLines, total (the\n"
    "text after \"Total: \"), foundReport, notFoundReport and warnings, each with\n"
    "its kind, count and firstCases. A run that fails prints nothing on standard\n"
    "output.\n"
    "\n"
    "Exit status: 0 done, 1 the run failed, 2 a usage error or no lender file\n"
    "given, 3 the run finished with a warning and --strict was given.\n";

namespace {

// An option: its names, whether it takes a value, and what it sets.
struct OptionRule {
  std::string_view name;       // "--lender"
  std::string_view shortName;  // "-h", or empty
  bool takesValue;
  // Receives an empty string when the option takes no value. A plain function pointer is enough
  // because the lambdas in the table capture nothing.
  void (*apply)(Options& options, std::string&& value);
};

const OptionRule kRules[] = {
    {"--lender", "", true, [](Options& o, std::string&& v) { o.lenderPath = std::move(v); }},
    {"--lookup", "", true, [](Options& o, std::string&& v) { o.lookupPath = std::move(v); }},
    {"--quiet", "", false, [](Options& o, std::string&&) { o.quiet = true; }},
    {"--timings", "", false, [](Options& o, std::string&&) { o.timings = true; }},
    {"--strict", "", false, [](Options& o, std::string&&) { o.strict = true; }},
    {"--json", "", false, [](Options& o, std::string&&) { o.json = true; }},
    {"--help", "-h", false, [](Options& o, std::string&&) { o.action = Options::Action::Help; }},
    {"--version", "-V", false,
     [](Options& o, std::string&&) {
       // Keeps help ahead of version in either order: after "--help" this changes nothing, and a
       // later "--help" overwrites Version without a test.
       if (o.action != Options::Action::Help) o.action = Options::Action::Version;
     }},
};

}  // namespace

Options ParseOptions(const std::vector<std::string>& arguments) {
  if (arguments.empty()) throw UsageError{"no lender file and no lookup list given"};
  Options options;
  // One flag for each rule, by its position in the table, so "-h --help" counts as the same option
  // given twice.
  bool given[std::size(kRules)] = {};
  for (std::size_t i = 0; i < arguments.size(); ++i) {
    const std::string_view argument = arguments[i];
    // A long option may carry its value after an "=": "--lender=PATH".
    const bool isLong = argument.substr(0, 2) == "--";
    // Only the first "=" splits, so "--lender=a=b" gives the value "a=b". Without one, npos makes
    // the substr below take the whole argument as the name.
    const std::size_t equals = isLong ? argument.find('=') : std::string_view::npos;
    const std::string_view name = argument.substr(0, equals);
    const auto* rule = std::find_if(std::begin(kRules), std::end(kRules), [&](const OptionRule& r) {
      // The test for an empty short name matters: without it an empty argument would match the
      // first rule that has none, and be taken for "--lender".
      return r.name == name || (!r.shortName.empty() && r.shortName == name);
    });
    if (rule == std::end(kRules)) {
      // A lone "-" is reported as an unexpected argument, not as an unknown option. It has a
      // meaning only as a value, where this lookup never sees it.
      if (argument.size() > 1 && argument[0] == '-') {
        throw UsageError{"unknown option " + std::string(name)};
      }
      throw UsageError{"unexpected argument " + std::string(argument)};
    }
    const std::string ruleName(rule->name);
    bool& seen = given[rule - std::begin(kRules)];
    if (seen) throw UsageError{"option " + ruleName + " given twice"};
    seen = true;
    std::string value;
    if (equals != std::string_view::npos) {
      if (!rule->takesValue) throw UsageError{"option " + ruleName + " takes no value"};
      value = argument.substr(equals + 1);
    } else if (rule->takesValue && i + 1 < arguments.size()) {
      // Takes the next argument whatever it looks like, so "--lender --quiet" reads "--quiet" as
      // the path. Advancing i keeps the value from being parsed as an option. When nothing
      // follows, the value stays empty and is refused below.
      value = arguments[++i];
    }
    // An empty path would name no file: the run would take it as left out.
    if (rule->takesValue && value.empty()) {
      throw UsageError{"option " + ruleName + " needs a value"};
    }
    rule->apply(options, std::move(value));
  }
  // A batch has no list box to type numbers into: without a lookup list there is nothing to do.
  if (options.action == Options::Action::Run && options.lookupPath.empty()) {
    // Checked after the loop because the options may come in any order, and only for a run, so
    // "--help" alone passes. A missing "--lender" is not refused here.
    throw UsageError{"option --lookup is required (--lookup - reads standard input)"};
  }
  return options;
}

}  // namespace ostrivel::cli
