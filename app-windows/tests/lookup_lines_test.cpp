// The lookup list's lines as the run reads them from the Windows list box: the rows the box
// itself gives, for every kind of line, after typing, and for a long list.

#include "form_fixture.h"

namespace ostrivel::windows {
namespace {

using LookupLinesTest = FormTest;

// Reads the count once and then asks for each index below it, through the same two calls for every
// test here, so a count and lines that disagree show up as a wrong list.
std::vector<std::u16string> LinesOf(TOstrivelForm& form) {
  std::vector<std::u16string> lines;
  const std::int32_t count = form.LookupLineCount();
  for (std::int32_t i = 0; i < count; ++i) lines.push_back(form.LookupLine(i));
  return lines;
}

// Copies unit for unit, which loses nothing because wchar_t on Windows is a UTF-16 unit too.
std::wstring Shown(const std::u16string& text) { return std::wstring(text.begin(), text.end()); }

// The box counts one more row after a final break, and one row even when it holds no text. Just
// that single empty row is dropped: "A\r\n\r\n" has the rows "A", "" and "", and gives "A" and "".
TEST_F(LookupLinesTest, LinesAreTheRowsTheBoxShowsWithoutALastEmptyOne) {
  const struct {
    const char* name;
    std::u16string text;
    std::vector<std::u16string> lines;
  } cases[] = {
      {"empty", u"", {}},
      {"one line", u"A", {u"A"}},
      {"one line and a break", u"A\r\n", {u"A"}},
      {"a line and an empty one", u"A\r\n\r\n", {u"A", u""}},
      {"only a break", u"\r\n", {u""}},
      {"empty line between", u"A\r\n\r\nB\r\n", {u"A", u"", u"B"}},
      {"blanks kept", u"  12 \t\r\n34", {u"  12 \t", u"34"}},
  };
  for (const auto& each : cases) {
    SCOPED_TRACE(each.name);
    form->SetLookupListText(each.text);
    EXPECT_EQ(LinesOf(*form), each.lines);
  }
}

// The rows as the box gives them one by one, each asked for by its index.
std::vector<std::u16string> RowsOfTheBox(HWND memo) {
  std::vector<std::u16string> rows;
  const auto count = static_cast<int>(SendMessageW(memo, EM_GETLINECOUNT, 0, 0));
  for (int i = 0; i < count; ++i) {
    // EM_LINELENGTH takes a character's index, not a row's, so EM_LINEINDEX first turns the row
    // into the index of its first character.
    const LRESULT length =
        SendMessageW(memo, EM_LINELENGTH, SendMessageW(memo, EM_LINEINDEX, i, 0), 0);
    // EM_GETLINE reads the buffer's size from its first unit, so even an empty row needs a buffer
    // of one.
    std::u16string row(static_cast<std::size_t>(std::max<LRESULT>(length, 1)), u'\0');
    row[0] = static_cast<char16_t>(row.size());
    // EM_GETLINE returns the number of units it copied and adds no ending null, so this cuts an
    // empty row's buffer from one unit to none.
    row.resize(static_cast<std::size_t>(
        SendMessageW(memo, EM_GETLINE, i, reinterpret_cast<LPARAM>(row.data()))));
    rows.push_back(row);
  }
  if (!rows.empty() && rows.back().empty()) rows.pop_back();
  return rows;
}

TEST_F(LookupLinesTest, LinesAreTheRowsTheBoxItselfGivesForEveryKindOfLine) {
  const std::u16string wideWord(300, u'W');
  const std::u16string kinds[] = {
      u"0123-456-789",
      u"",
      u"  12 \t 34\t",
      std::u16string(40, u'@'),
      u"words that wrap at a blank when they run wider than the box is, again and again and on",
      wideWord,
      u"Gr\u00fc\u00df \u5730\u5730\u5730 0123",
      u"a lone\nline feed and a lone\rcarriage return",
      u"\u5730\u5730\u5730\u5730\u5730\u5730\u5730\u5730\u5730\u5730\u5730\u5730\u5730\u5730"
      u"\u5730\u5730\u5730\u5730\u5730\u5730\u5730\u5730\u5730\u5730\u5730\u5730\u5730\u5730",
  };
  std::u16string text;
  for (int repeat = 0; repeat < 3; ++repeat) {
    for (const std::u16string& line : kinds) text += line + u"\r\n";
  }
  // The text already ends in a break, so the endings give an empty last row, a last row with text,
  // and two empty rows of which one must stay.
  for (const char16_t* ending : {u"", u"last", u"\r\n"}) {
    SCOPED_TRACE(testing::PrintToString(Shown(ending)));
    form->SetLookupListText(text + ending);
    EXPECT_EQ(LinesOf(*form), RowsOfTheBox(form->LookupListMemo));
  }
}

TEST_F(LookupLinesTest, WideLineIsAsManyLinesAsTheRowsItWrapsOnto) {
  std::u16string words;
  for (int i = 0; i < 60; ++i) words += u"parcel" + std::u16string(1, u'0' + i % 10) + u" ";
  form->SetLookupListText(words + u"\r\nlast");
  const std::vector<std::u16string> lines = LinesOf(*form);
  ASSERT_GT(lines.size(), 3u);
  EXPECT_EQ(lines.back(), u"last");

  RECT box{};
  // The rectangle the box lays its text out in, which can be narrower than its client area.
  SendMessageW(form->LookupListMemo, EM_GETRECT, 0, reinterpret_cast<LPARAM>(&box));
  const HDC dc = GetDC(form->LookupListMemo);
  // A fresh device context has the system's font, so the box's own font must be selected for the
  // widths to match its wrapping.
  const HGDIOBJ old = SelectObject(
      dc, reinterpret_cast<HFONT>(SendMessageW(form->LookupListMemo, WM_GETFONT, 0, 0)));
  std::u16string joined;
  // Leaves out the final line, "last", which is no part of the wrapped words.
  for (std::size_t i = 0; i + 1 < lines.size(); ++i) {
    SCOPED_TRACE(i);
    joined += lines[i];
    // Each row fits the box, not counting the blank at which it wrapped.
    std::wstring row = Shown(lines[i]);
    while (!row.empty() && row.back() == L' ') row.pop_back();
    SIZE size{};
    GetTextExtentPoint32W(dc, row.c_str(), static_cast<int>(row.size()), &size);
    EXPECT_LE(size.cx, box.right - box.left);
  }
  SelectObject(dc, old);
  ReleaseDC(form->LookupListMemo, dc);
  // Wrapping adds and drops no character: the blank at a wrap stays at the end of its row.
  EXPECT_EQ(joined, words);
}

TEST_F(LookupLinesTest, WordLongerThanTheBoxIsBrokenAnywhere) {
  const std::u16string word(400, u'9');
  form->SetLookupListText(word);
  const std::vector<std::u16string> lines = LinesOf(*form);
  ASSERT_GT(lines.size(), 1u);
  std::u16string joined;
  for (const auto& line : lines) joined += line;
  EXPECT_EQ(joined, word);
}

TEST_F(LookupLinesTest, IndexOutsideTheLinesGivesTheEmptyText) {
  form->SetLookupListText(u"A\r\nB");
  EXPECT_EQ(form->LookupLine(2), u"");
  EXPECT_EQ(form->LookupLine(100), u"");
  EXPECT_EQ(form->LookupLine(-1), u"");
}

TEST_F(LookupLinesTest, LinesReflectWhatTheUserTypedSinceTheyWereLastRead) {
  form->SetLookupListText(u"A\r\nB");
  // Reading before the typing matters: lines kept from this read would fail the checks after it.
  ASSERT_EQ(form->LookupLineCount(), 2);
  ASSERT_EQ(form->LookupLine(1), u"B");
  SetFocus(form->LookupListMemo);
  // Puts the caret after "B": "A", the two units of the break and "B" take positions 0 to 3.
  SendMessageW(form->LookupListMemo, EM_SETSEL, 4, 4);
  for (wchar_t c : std::wstring(L"2\rC3")) PostMessageW(form->LookupListMemo, WM_CHAR, c, 1);
  Pump();
  EXPECT_EQ(form->LookupLineCount(), 3);
  EXPECT_EQ(form->LookupLine(1), u"B2");
  EXPECT_EQ(form->LookupLine(2), u"C3");
}

TEST_F(LookupLinesTest, EmptyOnlyWithoutAnyCharacter) {
  const struct {
    std::u16string text;
    bool empty;
  } cases[] = {{u"", true}, {u" ", false}, {u"\r\n", false}, {u"12", false}};
  for (const auto& each : cases) {
    SCOPED_TRACE(testing::PrintToString(Shown(each.text)));
    form->SetLookupListText(each.text);
    EXPECT_EQ(form->LookupListIsEmpty(), each.empty);
  }
}

TEST_F(LookupLinesTest, BoxHoldsAListFarLongerThanItsDefaultLimit) {
  std::u16string text;
  // Four units a line make 80,000 in all, above the 32,767 an edit control takes by default.
  for (int i = 0; i < 20000; ++i) text += u"P" + std::u16string(1, u'0' + i % 10) + u"\r\n";
  form->SetLookupListText(text);
  const std::vector<std::u16string> lines = LinesOf(*form);
  ASSERT_EQ(lines.size(), 20000u);
  EXPECT_EQ(lines.front(), u"P0");
  EXPECT_EQ(lines.back(), u"P9");
}

}  // namespace
}  // namespace ostrivel::windows
