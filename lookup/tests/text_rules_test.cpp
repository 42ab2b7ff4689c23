// The text rules: the 8-bit code page, UTF-8, the right-trim, the fixed texts, the lookup list's
// text and the report lists.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "lookup/errors/errors.h"
#include "lookup/lookup_list/lookup_list_file.h"
#include "lookup/lookup_list/plain_lookup_list.h"
#include "lookup/reports/report_list.h"
#include "lookup/reports/report_text.h"
#include "lookup/tests/system_texts.h"
#include "lookup/tests/temp_folder.h"
#include "lookup/text/ansi_text.h"
#include "lookup/text/utf_text.h"

namespace ostrivel::lookup {
namespace {

using testing::TempFolder;

// Builds a string of all 256 byte values, widens it and converts it back. FromAnsi gives one code
// unit per byte, so a byte's value is also its index in the wide text. 0x81 and 0x9D map to the
// control characters of the same value; if they became a replacement character, the trip back
// would lose them.
TEST(AnsiText, EveryByteSurvivesTheRoundTrip) {
  std::string all;
  // The counter is an int because a char cannot reach 256, and the loop would not end.
  for (int byte = 0; byte < 256; ++byte) all += static_cast<char>(byte);
  std::u16string wide = FromAnsi(all);
  EXPECT_EQ(wide[0x80], u'\u20AC');
  EXPECT_EQ(wide[0x81], u'\u0081');
  EXPECT_EQ(wide[0x9D], u'\u009D');
  EXPECT_EQ(wide[0xE9], u'\u00E9');
  EXPECT_EQ(ToAnsi(wide), all);
}

TEST(AnsiText, CharactersOutsideTheCodePageGetABestFitOrAQuestionMark) {
  struct Case {
    std::u16string text;
    std::string ansi;
  };
  const Case cases[] = {
      {u"\u0100b\u0107", "Abc"},     // letters with marks the code page lacks
      {u"\uFF21", "A"},              // a full-width letter
      {u"\u0141", "?"},              // a letter without a plain form
      {u"\u4E2D", "?"},              // no fit at all
      {u"\U0001F600x", "?x"},        // a surrogate pair is one character
      {u"\xD800x", "?x"},            // a lone surrogate
      {u"\u20AC\u00E9", "\x80\xE9"}  // in the code page
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(ToUtf8(c.text));
    EXPECT_EQ(ToAnsi(c.text), c.ansi);
  }
}

TEST(Utf8, ValidationIsStrict) {
  EXPECT_TRUE(IsValidUtf8("plain ascii, long enough to take the fast path"));
  EXPECT_TRUE(IsValidUtf8("\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80"));
  // In order: "/" overlong in two bytes and in three, the surrogate U+D800, U+110000 just past the
  // last code point, a lead byte cut short, a lone continuation byte, a byte UTF-8 never uses, and
  // a five-byte form.
  for (const char* bad : {"\xC0\xAF", "\xE0\x80\xAF", "\xED\xA0\x80", "\xF4\x90\x80\x80", "\xC3",
                          "\x80", "abc\xFF", "\xF8\x88\x80\x80\x80"}) {
    SCOPED_TRACE(bad);
    EXPECT_FALSE(IsValidUtf8(bad));
  }
}

// Units up to U+0020 go from the end; U+00A0 is above that and stays, and a text of blanks alone
// becomes empty.
TEST(RightTrim, RemovesControlsAndBlanksFromTheEndOnly) {
  EXPECT_EQ(RightTrim(u"123 \t\r"), u"123");
  EXPECT_EQ(RightTrim(u"  123"), u"  123");
  EXPECT_EQ(RightTrim(u"123\u00A0"), u"123\u00A0");
  EXPECT_EQ(RightTrim(u"   "), u"");
  // The length is passed because the literal holds U+0000, where the constructor would otherwise
  // stop and leave only "12".
  EXPECT_EQ(RightTrim(std::u16string(u"12\0\x1F", 4)), u"12");
}

// The number, one space, then the total due padded on the left to 19 bytes: "1532.10" has 7, so 12
// blanks come before it. A longer total is not cut, and an empty one leaves 1 + 19 = 20 blanks. A
// line break inside the total counts as two ordinary bytes: 6 bytes take 13 blanks, 14 with the
// separator.
TEST(FoundLine, RightAlignsTheTotalDueInNineteenBytes) {
  EXPECT_EQ(FoundLine("0123-456", "1532.10"), "0123-456             1532.10");
  EXPECT_EQ(FoundLine("7", "1234567890123456789012345"), "7 1234567890123456789012345");
  EXPECT_EQ(FoundLine("7", ""), "7" + std::string(20, ' '));
  EXPECT_EQ(FoundLine("7", "12\r\n34"), "7" + std::string(14, ' ') + "12\r\n34");
}

TEST(ProgressAndTotalTexts, FollowTheFixedFormats) {
  EXPECT_EQ(ProgressText(10, 25), u"10 of 25");
  EXPECT_EQ(ProgressText(0, 0), u"0 of 0");
  const double inf = std::numeric_limits<double>::infinity();
  const double nan = std::numeric_limits<double>::quiet_NaN();
  struct Case {
    double total;
    std::u16string text;
  };
  // Rounding works on the exact binary value. 0.125 and 0.375 are exact ties and go to the even
  // digit, 0.12 and 0.38, while 2.675 is stored slightly below its decimal form and gives 2.67.
  // The sign survives rounding to zero, and NaN shows its sign too.
  const Case cases[] = {
      {0, u"Total: 0.00"},
      {1234.5, u"Total: 1234.50"},
      {-12, u"Total: -12.00"},
      {-0.001, u"Total: -0.00"},
      {0.125, u"Total: 0.12"},
      {0.375, u"Total: 0.38"},
      {2.675, u"Total: 2.67"},
      {0.5, u"Total: 0.50"},
      {1234567.89, u"Total: 1234567.89"},
      {1e20, u"Total: 100000000000000000000.00"},
      {inf, u"Total: +INF"},
      {-inf, u"Total: -INF"},
      {nan, u"Total: +NAN"},
      {-nan, u"Total: -NAN"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.total);
    EXPECT_EQ(TotalText(c.total), c.text);
  }
}

TEST(TotalText, IgnoresTheLocale) {
  const char* previous = std::setlocale(LC_NUMERIC, nullptr);
  // Copied, because a later setlocale call may overwrite the string the pointer refers to.
  std::string saved = previous ? previous : "C";
  // A failed setlocale returns null and changes nothing, so the skip has no locale to restore.
  if (!std::setlocale(LC_NUMERIC, "de_DE.UTF-8") && !std::setlocale(LC_NUMERIC, "fr_FR.UTF-8")) {
    GTEST_SKIP() << "no locale with a decimal comma is installed";
  }
  EXPECT_EQ(TotalText(1.5), u"Total: 1.50");
  std::setlocale(LC_NUMERIC, saved.c_str());
}

TEST(LookupListText, DecodesByMarkAndMakesEveryLineBreakCrLf) {
  struct Case {
    const char* what;
    std::string bytes;
    std::u16string text;
  };
  // Fixtures with zero bytes pass their length, or they would end at the first zero. Literals are
  // split where a following digit would be read as part of the escape before it. The text ends at
  // the first U+0000: unmarked UTF-16 LE yields just "1", and the UTF-32 LE mark reads as a UTF-16
  // LE mark followed by U+0000, so nothing is left.
  const Case cases[] = {
      {"LF", "1\n2\n", u"1\r\n2\r\n"},
      {"CR", "1\r2\r", u"1\r\n2\r\n"},
      {"CR LF", "1\r\n2", u"1\r\n2"},
      {"LF CR is two breaks", "1\n\r2", u"1\r\n\r\n2"},
      {"UTF-8 mark",
       "\xEF\xBB\xBF"
       "1\xC3\xA9\n",
       u"1\u00E9\r\n"},
      {"UTF-8 without a mark is 8-bit", "1\xC3\xA9", u"1\u00C3\u00A9"},
      {"UTF-16 LE",
       std::string("\xFF\xFE"
                   "1\0\n\0"
                   "2\0",
                   8),
       u"1\r\n2"},
      {"UTF-16 BE, odd byte dropped",
       std::string("\xFE\xFF\0"
                   "1\0"
                   "2"
                   "x",
                   7),
       u"12"},
      {"UTF-16 LE without a mark",
       std::string("1\0"
                   "2\0",
                   4),
       u"1"},
      {"UTF-32 LE with its mark",
       std::string("\xFF\xFE\0\0"
                   "1\0\0\0",
                   8),
       u""},
      {"mark only", "\xEF\xBB\xBF", u""},
      {"empty", "", u""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(LookupListText(c.bytes), c.text);
  }
}

// With a mark, bad bytes raise an error instead of being read as 8-bit text. The first case has a
// continuation byte without a lead byte.
TEST(LookupListText, MarkedBytesThatDoNotDecodeFail) {
  EXPECT_THROW(LookupListText("\xEF\xBB\xBF"
                              "12\x80"),
               EEncodingError);
  // One byte after the mark makes no whole code unit, which fails; an odd byte after whole units
  // is merely dropped, as in the big-endian case above.
  EXPECT_THROW(LookupListText("\xFF\xFE"
                              "1"),
               EEncodingError);
}

TEST(LookupListFile, IsReadRelativeToTheCurrentFolder) {
  // Must come before the load: its constructor makes the folder the current directory, against
  // which the bare names are resolved.
  TempFolder folder;
  folder.Write("list.txt", "A\nB");
  EXPECT_EQ(LoadLookupListText(u"list.txt"), u"A\r\nB");
  EXPECT_THROW(LoadLookupListText(u"none.txt"), EFOpenError);
}

TEST(ReportList, SavesEveryLineWithCrLfAndNoMark) {
  TempFolder folder;
  ReportList list;
  list.Append("A");
  list.Append("B\xE9");
  list.SaveToFile(u"report.txt");
  EXPECT_EQ(folder.Read("report.txt"), "A\r\nB\xE9\r\n");

  // Saving an empty list over the earlier report leaves a file of no bytes, with nothing of the
  // old lines.
  ReportList empty;
  empty.SaveToFile(u"report.txt");
  EXPECT_EQ(folder.Read("report.txt"), "");
}

TEST(ReportList, FailuresNameTheFileAndLeaveTheListAlone) {
  TempFolder folder;
  ReportList list;
  list.Append("A");
  // A folder that already has the report's name makes the save fail.
  std::filesystem::create_directory(folder.Path() / "taken");
  try {
    list.SaveToFile(u"taken");
    ADD_FAILURE() << "no failure";
  } catch (const EFCreateError& failure) {
    EXPECT_EQ(failure.what(),
              "Cannot create file \"" + folder.FullPath("taken") + "\". " + testing::FolderText());
  }
  // A device is never replaced by a report.
  if (std::filesystem::is_character_file("/dev/full")) {
    EXPECT_THROW(list.SaveToFile(u"/dev/full"), EFCreateError);
    EXPECT_TRUE(std::filesystem::is_character_file("/dev/full"));
  }
  // Checked after the failed saves, so that the lines are still there for another attempt.
  EXPECT_EQ(list.Text(), "A\r\n");
}

// The list where nothing shows it holds a text of characters below U+0100 a byte a character, and
// any other text as it comes: the lines read the same either way.
TEST(PlainLookupList, LinesAreTheTextsBetweenCrLfBreaksHoweverTheTextIsHeld) {
  // U+00FF is the highest character that fits in one byte. U+0141 has the low byte 0x41, so a text
  // wrongly cut to bytes would show an "A" here.
  for (const std::u16string& accent :
       {std::u16string(u"\u00E9\u00FF"), std::u16string(u"\u0141")}) {
    PlainLookupList list;
    list.SetText(u"a" + accent + u"\r\n\r\n b \rc\r\n" + accent);
    // Three CR LF breaks give four lines, the last without a break after it. The lone CR before
    // "c" is part of its line, and an index past the end reads as an empty line.
    ASSERT_EQ(list.LineCount(), 4);
    EXPECT_EQ(list.Line(0), u"a" + accent);
    EXPECT_EQ(list.Line(1), u"");
    EXPECT_EQ(list.Line(2), u" b \rc");
    EXPECT_EQ(list.Line(3), accent);
    EXPECT_EQ(list.Line(4), u"");
    EXPECT_EQ(list.Text(), u"a" + accent + u"\r\n\r\n b \rc\r\n" + accent);
    EXPECT_FALSE(list.IsEmpty());
  }
  PlainLookupList empty;
  // An empty text has no lines at all, not one empty line.
  empty.SetText(u"");
  EXPECT_TRUE(empty.IsEmpty());
  EXPECT_EQ(empty.LineCount(), 0);
}

// Only the last character decides. A closing bracket, a full stop or a blank leaves the text as it
// is, with no trimming first, and an empty text stays empty.
TEST(ErrorReport, AddsAFullStopAfterALetterDigitOrColon) {
  EXPECT_EQ(WithFullStop("File is empty"), "File is empty.");
  EXPECT_EQ(WithFullStop("code 12"), "code 12.");
  EXPECT_EQ(WithFullStop("see:"), "see:.");
  EXPECT_EQ(WithFullStop("List index out of bounds (-1)"), "List index out of bounds (-1)");
  EXPECT_EQ(WithFullStop("done."), "done.");
  EXPECT_EQ(WithFullStop("trailing "), "trailing ");
  EXPECT_EQ(WithFullStop(""), "");
}

}  // namespace
}  // namespace ostrivel::lookup
