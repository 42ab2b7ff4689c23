// The JSON object that --json prints in place of the total line.

#include "cli/run_json.h"

#include "cli/json_text.h"
#include "lookup/reports/report_text.h"

namespace ostrivel::cli {

namespace {

// count may exceed the cases listed: a check with count 7 and two first cases gives "count":7 and
// two strings.
std::string Warning(const lookup::ListCheck& check) {
  std::string cases;
  for (const std::string& firstCase : check.firstCases) {
    // An empty text marks the first item, which takes no comma; JsonString gives at least its two
    // quotes, so this holds even after an empty case.
    if (!cases.empty()) cases += ',';
    cases += JsonString(firstCase);
  }
  return "{\"kind\":" + JsonString(lookup::CheckKindName(check.kind)) +
         ",\"count\":" + std::to_string(check.count) + ",\"firstCases\":[" + cases + "]}";
}

}  // namespace

std::string RunJson(const lookup::RunResult& result) {
  std::string warnings;
  for (const lookup::ListCheck& check : result.checks) {
    if (!warnings.empty()) warnings += ',';
    warnings += Warning(check);
  }
  // The counts go in as bare digits, but the total as a string, so 1e20 reads
  // "100000000000000000000.00"; JsonString escapes quotes and backslashes in the report paths.
  return "{\"foundNumbers\":" + std::to_string(result.foundNumbers) +
         ",\"foundLines\":" + std::to_string(result.foundLines) +
         ",\"notFoundLines\":" + std::to_string(result.notFoundLines) +
         ",\"total\":" + JsonString(lookup::AmountText(result.total)) +
         ",\"foundReport\":" + JsonString(result.foundReport) +
         ",\"notFoundReport\":" + JsonString(result.notFoundReport) + ",\"warnings\":[" + warnings +
         "]}";
}

}  // namespace ostrivel::cli
