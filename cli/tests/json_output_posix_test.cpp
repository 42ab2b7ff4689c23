// The --json output as a JSON parser reads it (python3's, which scripts use too): every text
// escaped so that it parses back to what it was, and the object of a real run.

#include <gtest/gtest.h>

#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "cli/json_text.h"
#include "cli/run_json.h"
#include "cli/tests/batch_lender.h"
#include "lookup/tests/child_process.h"
#include "lookup/tests/temp_folder.h"

namespace ostrivel::cli {
namespace {

using lookup::testing::ChildOutcome;
using lookup::testing::RunChild;
using lookup::testing::TempFolder;

// The JSON values as python3 parses them, each written back in its canonical form: keys sorted,
// no blanks, every character beyond ASCII as its "\u" escape. Fails the test unless each is one
// well-formed JSON value in valid UTF-8. One parser for them all, since each start takes long.
std::vector<std::string> Parsed(const std::vector<std::string>& values) {
  std::string array;
  for (const std::string& value : values) array += (array.empty() ? "[" : ",") + value;
  array += "]";
  TempFolder folder;
  const ChildOutcome parsed =
      RunChild(PYTHON3,
               {"-c",
                "import json, sys\n"
                "for value in json.loads(sys.stdin.buffer.read().decode('utf-8')):\n"
                "    print(json.dumps(value, sort_keys=True, separators=(',', ':')))\n"},
               folder.Path(), array);
  EXPECT_EQ(parsed.exitCode, 0) << array << "\n" << parsed.err;
  std::vector<std::string> canonical;
  std::istringstream lines(parsed.out);
  for (std::string line; std::getline(lines, line);) canonical.push_back(line);
  canonical.resize(values.size());
  return canonical;
}

std::string Parsed(const std::string& value) { return Parsed(std::vector{value})[0]; }

TEST(JsonOutput, EveryTextParsesBackToItsCharacters) {
  struct Case {
    const char* title;
    std::string text;
    std::string parsed;
  };
  const Case cases[] = {
      {"plain", "1700-121-004", R"("1700-121-004")"},
      {"quotes and backslashes", R"(C:\Lender "Dec".csv)", R"("C:\\Lender \"Dec\".csv")"},
      {"control characters", "a\nb\rc\td\be\ff\x01g\x1fh\x7f",
       R"("a\nb\rc\td\be\ff\u0001g\u001fh\u007f")"},
      {"a zero byte", std::string("a\0b", 3), R"("a\u0000b")"},
      {"two bytes", "Zo\xC3\xAB", R"("Zo\u00eb")"},
      {"four bytes", "\xF0\x9F\x8F\xA0", R"("\ud83c\udfe0")"},
      {"a lone surrogate", "a\xED\xA0\x80", R"("a\ud800")"},
      {"a malformed byte", "a\xFF", R"("a\ufffd")"},
      {"a sequence cut short", "a\xC3", R"("a\ufffd")"},
      {"empty", "", R"("")"},
  };
  std::vector<std::string> values;
  for (const Case& c : cases) values.push_back(JsonString(c.text));
  const std::vector<std::string> parsed = Parsed(values);
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    SCOPED_TRACE(cases[i].title);
    EXPECT_EQ(parsed[i], cases[i].parsed);
  }
}

TEST(JsonOutput, ARunWithWarningsIsOneObject) {
  lookup::RunResult result;
  result.outcome = lookup::RunResult::Outcome::Finished;
  result.foundNumbers = 2;
  result.foundLines = 3;
  result.notFoundLines = 12345678901234;
  result.total = 1e20;
  result.foundReport = "/clerk/\"Dec\"/LockBoxFile.txt";
  result.notFoundReport = "/clerk/\"Dec\"/LockBoxNotFound.txt";
  result.checks = {
      {lookup::CheckKind::ListedMoreThanOnce, 1, {"0777 listed 2 times"}, "ignored"},
      {lookup::CheckKind::NearMatch,
       7,
       {"1700121004 matches 1700-121-004", "A\\tB matches AB"},
       "ignored"},
      {lookup::CheckKind::NoNumbers, 0, {}, "ignored"},
  };
  EXPECT_EQ(Parsed(RunJson(result)),
            R"({"foundLines":3,"foundNumbers":2,"foundReport":"/clerk/\"Dec\"/LockBoxFile.txt",)"
            R"("notFoundLines":12345678901234,)"
            R"("notFoundReport":"/clerk/\"Dec\"/LockBoxNotFound.txt",)"
            R"("total":"100000000000000000000.00","warnings":[)"
            R"({"count":1,"firstCases":["0777 listed 2 times"],"kind":"listed-more-than-once"},)"
            R"({"count":7,"firstCases":["1700121004 matches 1700-121-004","A\\tB matches AB"],)"
            R"("kind":"near-match"},)"
            R"({"count":0,"firstCases":[],"kind":"no-numbers"}]})");
}

// The real command: its standard output is the object alone, with the total the total line
// would have shown.
TEST(JsonOutput, TheCommandPrintsTheObjectInPlaceOfTheTotal) {
  TempFolder folder;
  folder.Write("lender.csv", testing::kLender);
  folder.Write("list.txt", "0123-456\n0999\n0777\n");
  const ChildOutcome outcome = RunChild(
      OSTRIVEL_BATCH, {"--json", "--quiet", "--lender", "lender.csv", "--lookup", "list.txt"},
      folder.Path(), "");
  EXPECT_EQ(outcome.exitCode, 0);
  EXPECT_EQ(outcome.err, "");
  EXPECT_EQ(Parsed(outcome.out), R"({"foundLines":3,"foundNumbers":2,"foundReport":")" +
                                     (folder.Path() / "LockBoxFile.txt").string() +
                                     R"(","notFoundLines":1,"notFoundReport":")" +
                                     (folder.Path() / "LockBoxNotFound.txt").string() +
                                     R"(","total":"1562.85","warnings":[]})");
}

}  // namespace
}  // namespace ostrivel::cli
