// The checks after a run: each check and its neighbours that must not fire, through the run, their
// wording, and, on random lists, that the reports, the total and the boxes stay as the plain run
// gives them while the checks agree with a plain model.

#include "lookup/checks/list_checks.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "fuzz/plain_run.h"
#include "lookup/lookup_list/plain_lookup_list.h"
#include "lookup/reports/report_text.h"
#include "lookup/run/lookup_run.h"
#include "lookup/tests/lender_line.h"
#include "lookup/tests/recording_window.h"
#include "lookup/tests/temp_folder.h"
#include "lookup/text/ansi_text.h"
#include "lookup/text/escaped_text.h"
#include "lookup/text/utf_text.h"

namespace ostrivel::lookup {
namespace {

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using testing::LenderHeader;
using testing::LenderLine;
using testing::RecordingWindow;
using testing::TempFolder;

// Hears the total and the checks, in order.
class CheckListener final : public RunListener {
 public:
  // The amount is dropped because tests read it from the RunResult; only the moment of the call
  // counts here.
  void TotalReady(double) override { events.push_back("total"); }
  // Keeps its own copy of the checks, so a test can still read them after the run and set them
  // against those in the result.
  void ChecksFound(const std::vector<ListCheck>& checks) override {
    events.push_back("checks");
    heard = checks;
  }

  std::vector<std::string> events;
  std::vector<ListCheck> heard;
};

// A lender file (8-bit) of rows given by key and total due, the key in the first column.
std::string Lender(const std::vector<std::pair<std::string, std::string>>& rows) {
  // Keys and amounts go in as raw CSV text, so a caller whose value holds a comma or a line break
  // puts the quotes in itself, as in "\"AB,12\"".
  std::string file = LenderHeader();
  for (const auto& [key, due] : rows) file += LenderLine(key, "o", due);
  return file;
}

// One run seen from both sides: what RunLookup returned and what it told its listener on the way.
struct Heard {
  RunResult result;
  std::vector<std::string> events;
  std::vector<ListCheck> checks;
};

// Writes the lender file into the folder and looks the list up in it, without a window. The run
// gets the bare name "lender.csv", so the folder has to be the current one. Several calls may
// share a folder, as each writes its lender file first.
Heard RunOn(TempFolder& folder, const std::string& lenderBytes, const std::u16string& list) {
  folder.Write("lender.csv", lenderBytes);
  PlainLookupList lines;
  lines.SetText(list);
  CheckListener listener;
  Heard heard;
  heard.result = RunLookup({"lender.csv", ""}, lines, listener);
  heard.events = listener.events;
  heard.checks = listener.heard;
  return heard;
}

// What a check must hold, apart from its full wording, which tests of its own cover. The count may
// be larger than the number of first cases.
struct ExpectedCheck {
  CheckKind kind;
  std::uint64_t count;
  std::vector<std::string> firstCases;
};

// One list against one lender file. The checks stand in the order the run must give them, and an
// empty vector means that none may fire.
struct Case {
  const char* what;
  std::vector<std::pair<std::string, std::string>> rows;
  std::u16string list;
  std::vector<ExpectedCheck> checks;
};

// GoogleTest finds this by argument-dependent lookup and names a failing case with it, so it has
// to stay in the namespace of Case.
void PrintTo(const Case& c, std::ostream* out) { *out << c.what; }

class ListChecksTest : public ::testing::TestWithParam<Case> {};

// Compares kinds first, then each check's count and cases, then what the listener heard. A check
// that fires beside the expected ones fails the test just as a missing one does.
TEST_P(ListChecksTest, FireOnTheirCasesAndNoOthers) {
  const Case& c = GetParam();
  TempFolder folder;
  const Heard heard = RunOn(folder, Lender(c.rows), c.list);
  ASSERT_EQ(heard.result.outcome, RunResult::Outcome::Finished) << heard.result.failureMessage;
  std::vector<std::string> kinds, expectedKinds;
  // Names are compared instead of enum values so that a mismatch reads plainly in the test output.
  for (const ListCheck& check : heard.result.checks) kinds.emplace_back(CheckKindName(check.kind));
  for (const ExpectedCheck& check : c.checks) expectedKinds.emplace_back(CheckKindName(check.kind));
  // Has to stop the test on a mismatch: the loop below uses one index for both lists and relies on
  // equal lengths.
  ASSERT_EQ(kinds, expectedKinds);
  for (std::size_t i = 0; i < c.checks.size(); ++i) {
    SCOPED_TRACE(expectedKinds[i]);
    EXPECT_EQ(heard.result.checks[i].count, c.checks[i].count);
    EXPECT_EQ(heard.result.checks[i].firstCases, c.checks[i].firstCases);
  }
  // The listener hears the checks right after the total, and only when some fired.
  if (c.checks.empty()) {
    EXPECT_THAT(heard.events, ElementsAre("total"));
  } else {
    EXPECT_THAT(heard.events, ElementsAre("total", "checks"));
    EXPECT_EQ(heard.checks.size(), heard.result.checks.size());
  }
}

// "1700-121-005" has two rows, so one listing of it counts 20.50 + 4.50 = 25.00. The byte C4 is a
// capital A with diaeresis in the 8-bit file, which the case with letters beyond ASCII looks up in
// lower case.
const std::vector<std::pair<std::string, std::string>> kRows = {
    {"1700-121-004", "100.00"}, {"1700-121-005", "20.50"}, {"1700-121-005", "4.50"},
    {"AB-12", "5.00"},          {"\xC4Z-9", "1.00"},       {"0777", "2.25"}};

// Most lists carry "0777", found exactly, so that the nothing-found check stays quiet while
// another is tried. Trailing blanks do not make a new number: "1700-121-005" in three forms is one
// number listed 3 times, and its two repeats add 2 * 25.00 = 50.00. Counts go by distinct numbers,
// so 9999, 8888, 9999 gives 2 for nothing found. An amount is counted up to the first character
// that does not fit: "$1,234.56" gives 0.00, and 12 followed by a line break and 34 gives 12.00.
INSTANTIATE_TEST_SUITE_P(
    Cases, ListChecksTest,
    ::testing::Values(
        Case{"a good list fires nothing", kRows, u"1700-121-004\r\n0777\r\n", {}},
        Case{"two rows billed for one number are not a duplicate", kRows, u"1700-121-005\r\n", {}},
        Case{"blank lines are no numbers of their own", kRows, u"0777\r\n\r\n  \r\n", {}},
        Case{"a number listed three times, once with trailing blanks",
             kRows,
             u"1700-121-005\r\n0777\r\n1700-121-005  \r\n1700-121-005\t\r\n",
             {{CheckKind::ListedMoreThanOnce, 1, {"\"1700-121-005\" listed 3 times, adds 50.00"}}}},
        Case{"a not-found number listed twice adds nothing",
             kRows,
             u"0777\r\n9999\r\n9999\r\n",
             {{CheckKind::ListedMoreThanOnce, 1, {"\"9999\" listed 2 times, adds 0.00"}}}},
        Case{"a number without its punctuation",
             kRows,
             u"1700121004\r\n0777\r\n",
             {{CheckKind::NearMatch, 1, {"\"1700121004\" matches \"1700-121-004\""}}}},
        Case{"leading space, tab, no-break space, other case, other punctuation",
             kRows,
             u" 1700-121-004\r\n\t0777\r\n\u00A0AB-12\r\nab-12\r\n1700.121.005\r\n0777\r\n",
             {{CheckKind::NearMatch,
               5,
               {"\" 1700-121-004\" matches \"1700-121-004\"", "\"\\t0777\" matches \"0777\"",
                "\"\u00A0AB-12\" matches \"AB-12\"", "\"ab-12\" matches \"AB-12\"",
                "\"1700.121.005\" matches \"1700-121-005\""}}}},
        Case{"letters beyond ASCII in the other case",
             kRows,
             u"\u00E4z9\r\n0777\r\n",
             {{CheckKind::NearMatch, 1, {"\"\u00E4z9\" matches \"\u00C4Z-9\""}}}},
        Case{"a number found exactly is never a near match",
             {{"1700-121-004", "1.00"}, {"1700121004", "2.00"}},
             u"1700121004\r\n",
             {}},
        Case{"a number may match the key of a found number",
             kRows,
             u"1700-121-004\r\n1700 121 004\r\n",
             {{CheckKind::NearMatch, 1, {"\"1700 121 004\" matches \"1700-121-004\""}}}},
        Case{"punctuation alone has no fingerprint",
             {{"--", "1.00"}},
             u"0777\r\n-\r\n",
             {{CheckKind::NothingFound, 2, {"\"0777\"", "\"-\""}}}},
        Case{"nothing found",
             kRows,
             u"9999\r\n8888\r\n9999\r\n",
             {{CheckKind::ListedMoreThanOnce, 1, {"\"9999\" listed 2 times, adds 0.00"}},
              {CheckKind::NothingFound, 2, {"\"9999\"", "\"8888\""}}}},
        Case{"nothing found but a near match",
             kRows,
             u"ab12\r\n",
             {{CheckKind::NearMatch, 1, {"\"ab12\" matches \"AB-12\""}},
              {CheckKind::NothingFound, 1, {"\"ab12\""}}}},
        Case{"no numbers", kRows, u"  \r\n\r\n\t\r\n", {{CheckKind::NoNumbers, 0, {}}}},
        Case{"amounts read in part, a cell of two lines escaped",
             {{"0123", "\"$1,234.56\""}, {"0124", "\"12\r\n34\""}, {"0125", "7.00"}},
             u"0123\r\n0124\r\n0125\r\n",
             {{CheckKind::PartlyRead,
               2,
               {"0123 \"$1,234.56\" counted as 0.00", "0124 \"12\\r\\n34\" counted as 12.00"}}}}));

// Seven repeated numbers, two more than the text names: the count and the sum cover all seven, the
// lines only the first five.
TEST(ListChecks, TellTheFirstFiveCasesAndHowManyMore) {
  TempFolder folder;
  std::vector<std::pair<std::string, std::string>> rows;
  std::u16string list;
  for (int number = 1; number <= 7; ++number) {
    rows.push_back({"0" + std::to_string(number), "1.25"});
    list += u"0" + FromUtf8(std::to_string(number)) + u"\r\n";
  }
  // Doubling the whole list repeats each number once, far from its first place, and leaves the
  // order of first appearance at 01 to 07.
  list += list;
  const Heard heard = RunOn(folder, Lender(rows), list);
  ASSERT_EQ(heard.result.checks.size(), 1u);
  const ListCheck& check = heard.result.checks[0];
  EXPECT_EQ(check.count, 7u);
  EXPECT_EQ(check.text,
            "7 numbers are listed more than once: each time, the rows found for it are counted "
            "again, which adds 8.75 to the total:\n"
            "  \"01\" listed 2 times, adds 1.25\n"
            "  \"02\" listed 2 times, adds 1.25\n"
            "  \"03\" listed 2 times, adds 1.25\n"
            "  \"04\" listed 2 times, adds 1.25\n"
            "  \"05\" listed 2 times, adds 1.25\n"
            "  and 2 more");
  // 14 lines of 1.25 make 17.50, of which the 7 repeats are the 8.75 told above. These amounts are
  // exact in binary, so plain equality holds.
  EXPECT_EQ(heard.result.total, 17.5) << "the repeats stay counted in the total";
}

// Sets off three checks in one run to fix their wording, singular and plural, then the two that
// need a list with no match and a list with no number.
TEST(ListChecks, ReadAsPlainSentencesAndOneCaseALine) {
  TempFolder folder;
  const Heard heard = RunOn(folder, Lender({{"1700-121-004", "\"1,000.00\""}, {"07\t1", "1.00"}}),
                            u"1700121004\r\n1700-121-004\r\n1700-121-004\r\n071\r\n");
  ASSERT_EQ(heard.result.checks.size(), 3u);
  // The repeat adds 1.00 and not 1000.00, because the total reads "1,000.00" only up to its comma.
  EXPECT_EQ(heard.result.checks[0].text,
            "1 number is listed more than once: each time, the rows found for it are counted "
            "again, which adds 1.00 to the total:\n"
            "  \"1700-121-004\" listed 2 times, adds 1.00");
  // The tab inside the key "07\t1" is ignored in the comparison, as punctuation is, and is shown
  // escaped so that the case keeps to one line.
  EXPECT_EQ(heard.result.checks[1].text,
            "2 numbers not found match a row of the lender file when only letters and digits are "
            "compared, case ignored; they are in the not-found report, not in the total:\n"
            "  \"1700121004\" matches \"1700-121-004\"\n"
            "  \"071\" matches \"07\\t1\"");
  // This check counts found rows, not distinct ones: the single lender row is found twice, since
  // its number is listed twice, and so it is told twice.
  EXPECT_EQ(heard.result.checks[2].text,
            "2 found rows have total-due texts that the total counts only in part (digit "
            "grouping, a currency sign, other text):\n"
            "  1700-121-004 \"1,000.00\" counted as 1.00\n"
            "  1700-121-004 \"1,000.00\" counted as 1.00");
  // The box's text is the checks' texts in their order, with one blank line between them.
  EXPECT_EQ(ChecksText(heard.result.checks), heard.result.checks[0].text + "\n\n" +
                                                 heard.result.checks[1].text + "\n\n" +
                                                 heard.result.checks[2].text);

  const Heard none = RunOn(folder, Lender({{"0123", "1.00"}}), u"9\r\n");
  ASSERT_EQ(none.result.checks.size(), 1u);
  EXPECT_EQ(none.result.checks[0].text,
            "No number of the list was found in the lender file: it may be another county's or "
            "another year's file. The list holds 1 number:\n"
            "  \"9\"");
  const Heard blank = RunOn(folder, Lender({{"0123", "1.00"}}), u" \r\n");
  ASSERT_EQ(blank.result.checks.size(), 1u);
  EXPECT_EQ(blank.result.checks[0].text,
            "The list holds no parcel number: its lines are all empty or blank.");
}

TEST(ListChecks, FindKeysInEveryWayARowIsRead) {
  // The key after the removed columns when "owner" heads the first column; a quoted key; a key
  // in a UTF-8 file; a row over two lines.
  TempFolder folder;
  // "owner" and h1 to h14 fill the first fifteen columns, which puts the key sixteenth and the
  // total due right after it.
  std::string ownerFirst = "owner";
  for (int column = 1; column < 15; ++column) ownerFirst += ",h" + std::to_string(column);
  ownerFirst += ",parcel,totaldue\r\n";
  // The second key holds a comma, so it comes out whole only if its quotes are honoured; cut at
  // the comma it would be "AB" and match nothing.
  for (const char* key : {"1700-121-004", "\"AB,12\""}) {
    ownerFirst += "o";
    for (int column = 1; column < 15; ++column) ownerFirst += ",x";
    ownerFirst += std::string(",") + key + ",1.00\r\n";
  }
  const std::u16string list = u"1700121004\r\nab12\r\n";
  // The key is told without its CSV quotes, and the same way for each file layout.
  const std::vector<std::string> cases = {"\"1700121004\" matches \"1700-121-004\"",
                                          "\"ab12\" matches \"AB,12\""};
  // The same two keys in three layouts must give the same two cases. In the last file the bytes EF
  // BB BF in front mark it as UTF-8.
  for (const std::string& file :
       {ownerFirst, Lender({{"1700-121-004", "1.00"}, {"\"AB,12\"", "\"1\r\n2\""}}),
        "\xEF\xBB\xBF" + ToUtf8(FromAnsi(Lender({{"1700-121-004", "1"}, {"\"AB,12\"", "2"}})))}) {
    SCOPED_TRACE(file);
    const Heard heard = RunOn(folder, file, list);
    // Guards the index 0 below, and shows the run's own message if it failed.
    ASSERT_FALSE(heard.result.checks.empty()) << heard.result.failureMessage;
    // No number is listed twice here, so the near match comes first. Neither number is found
    // exactly, so nothing-found follows it; that one is not looked at.
    EXPECT_EQ(heard.result.checks[0].kind, CheckKind::NearMatch);
    EXPECT_EQ(heard.result.checks[0].firstCases, cases);
  }
}

TEST(EscapedText, KeepsEveryTextToOneLine) {
  // Bytes of 80 and above pass unchanged, so UTF-8 letters stay readable.
  EXPECT_EQ(EscapedText("plain 1700-121-004 \xC3\xA9"), "plain 1700-121-004 \xC3\xA9");
  EXPECT_EQ(EscapedText("a\r\nb\tc"), "a\\r\\nb\\tc");
  // The length is given because the text ends in a zero byte, which a plain C string would drop.
  EXPECT_EQ(EscapedText(std::string("\x01\x1F\x7F\0", 4)), "\\x01\\x1F\\x7F\\x00");
  // Quotes and backslashes are left alone: the escapes serve to keep a text on one line, not to be
  // turned back.
  EXPECT_EQ(EscapedText("say \"x\" C:\\y"), "say \"x\" C:\\y");
}

// ---- Random lists against a plain model ----

// The letters and digits of ASCII text, in lower case.
std::string PlainPrint(const std::string& text) {
  // "AB-12" and "ab 12" both give "ab12", while "-" gives an empty text, which the model must not
  // treat as a match.
  std::string print;
  for (const char c : text) {
    if (std::isalnum(static_cast<unsigned char>(c))) print += static_cast<char>(std::tolower(c));
  }
  return print;
}

// The list's line as the run takes it: the blanks and controls at its end removed.
std::string Trimmed(std::string line) {
  while (!line.empty() && static_cast<unsigned char>(line.back()) <= ' ') line.pop_back();
  // Leading blanks stay, so " 0777" is a different number from "0777". A line of blanks alone ends
  // up empty.
  return line;
}

// Each round makes a small lender file and list, then runs them twice: through the window, against
// the plain run's reports and total, and directly, against a model of the checks built in the
// test. The seed is fixed, so a failing round comes back on the same standard library.
TEST(RandomLists, LeaveReportsTotalAndBoxesAsThePlainRunAndCheckAsAPlainModel) {
  TempFolder folder;
  std::mt19937 random(30);
  // Chosen to collide: the first two keys share their letters and digits, as do the next two, and
  // "0777" with "07.77". "-" has none at all.
  const std::vector<std::string> keys = {"1700-121-004", "1700121004", "AB-12", "ab 12",
                                         "0777",         "07.77",      "x",     "-"};
  const std::vector<std::string> variants = {"", " ", "\t", ".", "-", "A", "a"};
  auto pick = [&](const std::vector<std::string>& from) {
    return from[std::uniform_int_distribution<std::size_t>(0, from.size() - 1)(random)];
  };
  for (int round = 0; round < 300; ++round) {
    std::vector<std::pair<std::string, std::string>> rows;
    const int rowCount = std::uniform_int_distribution<int>(1, 8)(random);
    // A key may be drawn for several rows, whose amounts then add up. All three amounts are exact
    // in binary and are read in full, so sums compare exactly and the partly-read check is never
    // expected.
    for (int i = 0; i < rowCount; ++i) rows.push_back({pick(keys), pick({"1.25", "2", "-0.5"})});
    std::string listText;
    const int lines = std::uniform_int_distribution<int>(1, 12)(random);
    for (int i = 0; i < lines; ++i) {
      // A key as it is, or with a blank, a tab, a mark or a letter put in somewhere; now and then a
      // blank line or trailing blanks.
      std::string line = random() % 6 == 0 ? "" : pick(keys);
      // The place may be 0 or the line's end: a blank in front makes a different number, while one
      // at the end is trimmed away again.
      if (!line.empty() && random() % 2) {
        line.insert(std::uniform_int_distribution<std::size_t>(0, line.size())(random),
                    pick(variants));
      }
      if (random() % 5 == 0) line += "  ";
      listText += line + "\r\n";
    }
    const std::string lender = Lender(rows);
    const std::u16string list = FromAnsi(listText);
    SCOPED_TRACE(lender + "list:\n" + listText);

    // The reports, the total and the boxes, as the plain run gives them.
    folder.Write("lender.csv", lender);
    const fuzz::PlainRun expected = fuzz::PlainRunOf(lender, list);
    ASSERT_EQ(expected.failure, "");
    RecordingWindow window;
    window.list.SetText(list);
    window.dataPath = u"lender.csv";
    ProcessClick(window);
    EXPECT_EQ(folder.Read("LockBoxFile.txt"), expected.found);
    EXPECT_EQ(folder.Read("LockBoxNotFound.txt"), expected.notFound);
    ASSERT_FALSE(window.messages.empty());
    EXPECT_EQ(window.messages[0].text, ToUtf8(TotalText(expected.total)));

    // The checks, as a plain model of the list gives them.
    std::vector<std::string> numbers;  // distinct, in the list's order
    std::map<std::string, int> times;
    // Every line was built with a CR LF at its end, so find always succeeds and the next line
    // starts two characters on.
    for (std::size_t at = 0; at < listText.size();) {
      const std::size_t end = listText.find("\r\n", at);
      const std::string number = Trimmed(listText.substr(at, end - at));
      at = end + 2;
      if (number.empty()) continue;
      // The count before the increment is 0 only at the first sight of a number, which keeps
      // numbers distinct and in list order.
      if (times[number]++ == 0) numbers.push_back(number);
    }
    std::map<std::string, double> amountOf;
    std::set<std::string> prints;
    for (const auto& [key, due] : rows) {
      amountOf[key] += std::stod(due);
      // Leaving empty prints out keeps "-" from matching another key made of punctuation alone.
      if (!PlainPrint(key).empty()) prints.insert(PlainPrint(key));
    }
    std::vector<std::string> expectedKinds, repeated, near;
    std::uint64_t found = 0;
    for (const std::string& number : numbers) {
      const bool isFound = amountOf.count(number) > 0;
      found += isFound;
      if (times[number] > 1) repeated.push_back(number);
      // A number found exactly is never near, even if another key shares its print: with rows
      // "AB-12" and "ab 12", listing "AB-12" gives no near match.
      if (!isFound && prints.count(PlainPrint(number))) near.push_back(number);
    }
    // The order of these lines is the order in which the run must give its checks, since the two
    // lists are compared as sequences.
    if (!repeated.empty()) expectedKinds.push_back("listed-more-than-once");
    if (!near.empty()) expectedKinds.push_back("near-match");
    // An empty list has nothing found either, but it belongs to no-numbers alone.
    if (!numbers.empty() && found == 0) expectedKinds.push_back("nothing-found");
    if (numbers.empty()) expectedKinds.push_back("no-numbers");

    // A second run on the same input, since the window shows only the text of the checks and not
    // their kinds and counts. It comes after the reports of the first have been read.
    PlainLookupList again;
    again.SetText(list);
    CheckListener listener;
    const RunResult result = RunLookup({"lender.csv", ""}, again, listener);
    std::vector<std::string> kinds;
    for (const ListCheck& check : result.checks) kinds.emplace_back(CheckKindName(check.kind));
    ASSERT_EQ(kinds, expectedKinds);
    for (const ListCheck& check : result.checks) {
      if (check.kind == CheckKind::ListedMoreThanOnce) {
        EXPECT_EQ(check.count, repeated.size());
        // Goes over the cases the check names, which may be fewer than the repeated numbers; they
        // must be the first of them, in list order.
        for (std::size_t i = 0; i < check.firstCases.size(); ++i) {
          const std::string& number = repeated[i];
          // Asking count first matters: amountOf[number] on a missing number would add it to the
          // map, and the test below that a matched key exists could then pass wrongly.
          const double amount = amountOf.count(number) ? amountOf[number] : 0;
          // The first listing is no repeat. A number listed 3 times whose rows sum to 3.25 adds 2
          // * 3.25 = 6.50.
          EXPECT_EQ(check.firstCases[i], "\"" + EscapedText(number) + "\" listed " +
                                             std::to_string(times[number]) + " times, adds " +
                                             AmountText((times[number] - 1) * amount));
        }
      }
      if (check.kind == CheckKind::NearMatch) {
        EXPECT_EQ(check.count, near.size());
        for (std::size_t i = 0; i < check.firstCases.size(); ++i) {
          const std::string head = "\"" + EscapedText(near[i]) + "\" matches \"";
          // Must hold before the key is cut out below, as the cut relies on the length of head.
          // For "ab12" matching "AB-12" the head has 16 characters and the case 22; less the
          // closing quote, 5 are left for the key.
          ASSERT_EQ(check.firstCases[i].substr(0, head.size()), head);
          const std::string key =
              check.firstCases[i].substr(head.size(), check.firstCases[i].size() - head.size() - 1);
          // Several rows may share a print, and the model does not say which one is named: it asks
          // only for a real key with the same letters and digits.
          EXPECT_TRUE(amountOf.count(key)) << key << " is no key";
          EXPECT_EQ(PlainPrint(key), PlainPrint(near[i]));
        }
      }
    }
    // The boxes: the total first, then the checks' box when some fired, and nothing else.
    ASSERT_EQ(window.messages.size(), result.checks.empty() ? 1u : 2u);
    if (!result.checks.empty()) {
      // The box comes from the first run and the checks from the second, so this also shows that
      // both runs gave the same checks.
      EXPECT_EQ(window.messages[1].text, ChecksText(result.checks));
      EXPECT_EQ(window.messages[1].caption, "Check the list");
      EXPECT_EQ(window.messages[1].icon, MessageIcon::Warning);
    }
    if (HasFatalFailure()) return;
  }
}

}  // namespace
}  // namespace ostrivel::lookup
