#include <QFontMetrics>
#include <QPlainTextEdit>
#include <QScrollBar>

#include "form_fixture.h"

namespace ostrivel::app {
namespace {

using LookupLinesTest = FormTest;

std::vector<std::u16string> LinesOf(TOstrivelForm& form) {
  std::vector<std::u16string> lines;
  const std::int32_t count = form.LookupLineCount();
  for (std::int32_t i = 0; i < count; ++i) lines.push_back(form.LookupLine(i));
  return lines;
}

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

TEST_F(LookupLinesTest, BoxShowsEachCarriageReturnLineFeedAsOneBreak) {
  form->SetLookupListText(u"0123-456\r\n0123-457");
  EXPECT_EQ(form->LookupListMemo->toPlainText(), QStringLiteral("0123-456\n0123-457"));
  EXPECT_EQ(form->LookupListMemo->document()->blockCount(), 2);
}

TEST_F(LookupLinesTest, WideLineIsAsManyLinesAsTheRowsItWrapsOnto) {
  std::u16string words;
  for (int i = 0; i < 60; ++i) words += u"parcel" + std::u16string(1, u'0' + i % 10) + u" ";
  form->SetLookupListText(words + u"\r\nlast");
  const std::vector<std::u16string> lines = LinesOf(*form);
  ASSERT_GT(lines.size(), 3u);
  EXPECT_EQ(lines.back(), u"last");
  std::u16string joined;
  const QFontMetrics metrics(form->LookupListMemo->font());
  const int width = form->LookupListMemo->viewport()->width();
  for (std::size_t i = 0; i + 1 < lines.size(); ++i) {
    SCOPED_TRACE(i);
    joined += lines[i];
    // Each row fits the box, not counting the blank at which it wrapped.
    EXPECT_LE(metrics.horizontalAdvance(QStringView(lines[i]).toString().trimmed()), width);
  }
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
  ASSERT_EQ(form->LookupLineCount(), 2);
  ASSERT_EQ(form->LookupLine(1), u"B");
  QTextCursor cursor(form->LookupListMemo->document());
  cursor.movePosition(QTextCursor::End);
  form->LookupListMemo->setTextCursor(cursor);
  QTest::keyClicks(form->LookupListMemo, QStringLiteral("2"));
  QTest::keyClick(form->LookupListMemo, Qt::Key_Return);
  QTest::keyClicks(form->LookupListMemo, QStringLiteral("C3"));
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
    SCOPED_TRACE(QStringView(each.text).toString().toStdString());
    form->SetLookupListText(each.text);
    EXPECT_EQ(form->LookupListIsEmpty(), each.empty);
  }
}

TEST_F(LookupLinesTest, ManyLinesReadOneAtATime) {
  std::u16string text;
  for (int i = 0; i < 20000; ++i) text += u"P" + QString::number(i).toStdU16String() + u"\r\n";
  form->SetLookupListText(text);
  const std::vector<std::u16string> lines = LinesOf(*form);
  ASSERT_EQ(lines.size(), 20000u);
  EXPECT_EQ(lines.front(), u"P0");
  EXPECT_EQ(lines.back(), u"P19999");
}

}  // namespace
}  // namespace ostrivel::app
