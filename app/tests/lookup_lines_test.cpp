// The lookup list's lines as the run reads them from the list box: the rows the box shows, after
// any edits, counted fast for short lines.

#include <QClipboard>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QPlainTextDocumentLayout>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextLayout>
#include <random>

#include "form_fixture.h"

namespace ostrivel::app {
namespace {

using LookupLinesTest = FormTest;

// Reads the list through the form's count and index calls. The count is taken once, so the list
// must not change during the loop.
std::vector<std::u16string> LinesOf(TOstrivelForm& form) {
  std::vector<std::u16string> lines;
  const std::int32_t count = form.LookupLineCount();
  for (std::int32_t i = 0; i < count; ++i) lines.push_back(form.LookupLine(i));
  return lines;
}

// The rows of the box found the slow way: every paragraph laid out.
std::vector<std::u16string> LaidOutRows(ListMemo& memo) {
  std::vector<std::u16string> rows;
  // The cast holds because a QPlainTextEdit's document uses this layout class.
  auto* layout = static_cast<QPlainTextDocumentLayout*>(memo.document()->documentLayout());
  for (QTextBlock block = memo.document()->begin(); block.isValid(); block = block.next()) {
    // Paragraphs are laid out only when needed; without this call one that was never shown would
    // report no rows.
    layout->ensureBlockLayout(block);
    for (int i = 0; i < block.layout()->lineCount(); ++i) {
      const QTextLine line = block.layout()->lineAt(i);
      QString row = block.text().mid(line.textStart(), line.textLength());
      // A line separator starts a new row inside the same paragraph and can be counted in the row
      // it ends. It is a break, not text, so it is taken off.
      if (row.endsWith(QChar::LineSeparator)) row.chop(1);
      rows.push_back(row.toStdU16String());
    }
  }
  // "A\r\n" makes the paragraphs "A" and "", and the last one is not a line of the list. Only one
  // row is dropped: "A\r\n\r\n" still gives "A" and "". A document has at least one paragraph, so
  // an empty box gives one empty row, and none after this.
  if (memo.document()->lastBlock().text().isEmpty()) rows.pop_back();
  return rows;
}

// A line of one of the kinds a list may hold: parcel numbers, lines just short of wrapping or
// just past it, words that wrap, one word wider than the box, tabs, letters of other scripts.
QString RandomLine(std::mt19937& random) {
  // Gives 0 to n - 1; n must be positive.
  const auto below = [&](int n) { return static_cast<int>(random() % n); };
  const auto digits = [&](int n) {
    QString text;
    for (int i = 0; i < n; ++i) text += QChar(u'0' + below(10));
    return text;
  };
  switch (below(9)) {
    case 0:
      return {};
    case 1:
      return digits(4) + u'-' + digits(3) + u'-' + digits(3) + QString(below(3), u' ');
    case 2:
      // Between 35 and 64 wide characters: few enough to look short by count, yet wide enough that
      // some of them wrap.
      return QString(35 + below(30), u'@');
    case 3: {
      QString words;
      while (words.size() < 150) words += digits(1 + below(12)) + u' ';
      return words;
    }
    case 4:
      // Without a blank there is no word boundary to wrap at, so the row has to break between
      // digits.
      return digits(80 + below(300));
    case 5:
      // A tab reaches to the next tab stop, so its width depends on what stands before it and not
      // on the number of characters.
      return digits(3) + u'\t' + digits(5) + u'\t' + digits(30);
    case 6:
      return QString::fromUtf8("Gr\xc3\xbc\xc3\x9f ") + QString(below(3), QChar(0x5730)) +
             digits(20);
    case 7:
      // The part after the separator has 0, 40 or 80 digits; with 0 the separator is the last
      // character of the paragraph.
      return digits(5) + QChar(QChar::LineSeparator) + digits(below(3) * 40);
    default:
      return digits(1 + below(40));
  }
}

// The form's lines are compared with the full layout after loading and again after each of 25
// edits, so anything kept from an earlier reading and not renewed by an edit shows up. The seed in
// the trace tells which round failed.
TEST_F(LookupLinesTest, LinesAreTheRowsOfAFullLayoutAfterAnyEdits) {
  ListMemo& memo = *form->LookupListMemo;
  for (unsigned seed = 1; seed <= 12; ++seed) {
    SCOPED_TRACE(seed);
    std::mt19937 random(seed);
    QString text;
    for (int i = 0, n = static_cast<int>(random() % 200); i < n; ++i) {
      text += RandomLine(random) + QStringLiteral("\r\n");
    }
    // About half the texts get a last line without a break, the others end in one, so both endings
    // are met.
    if (random() % 2) text += RandomLine(random);
    form->SetLookupListText(text.toStdU16String());
    ASSERT_EQ(LinesOf(*form), LaidOutRows(memo));

    for (int edit = 0; edit < 25; ++edit) {
      SCOPED_TRACE(edit);
      QTextCursor cursor(memo.document());
      // The count includes the final paragraph's own end, so an empty document has 1 and the last
      // cursor position is one less. The modulus below is length + 1, which allows the very end
      // and is never zero.
      const int length = memo.document()->characterCount() - 1;
      cursor.setPosition(static_cast<int>(random() % (length + 1)));
      switch (random() % 6) {
        case 0:
          cursor.insertText(RandomLine(random));
          break;
        case 1:
          cursor.insertText(QStringLiteral("\n") + RandomLine(random) + QStringLiteral("\n"));
          break;
        case 2:
          // Selects up to 399 characters, cut off at the end of the document. A selection across
          // breaks joins paragraphs when removed; at the very end it is empty and nothing changes.
          cursor.setPosition(std::min(length, cursor.position() + static_cast<int>(random() % 400)),
                             QTextCursor::KeepAnchor);
          cursor.removeSelectedText();
          break;
        case 3:
          QGuiApplication::clipboard()->setText(RandomLine(random) + QStringLiteral("\r\n") +
                                                RandomLine(random) + QStringLiteral("\n"));
          // Keys act on the box's own cursor, and the local one is a separate object, so it has to
          // be handed over first.
          memo.setTextCursor(cursor);
          QTest::keyClick(&memo, Qt::Key_V, Qt::ControlModifier);
          break;
        case 4:
          memo.undo();
          break;
        default:
          memo.setTextCursor(cursor);
          QTest::keyClick(&memo, Qt::Key_Return);
          QTest::keyClicks(&memo, QStringLiteral("12 34"));
          // Takes away the 4 again, leaving "12 3" at the start of the new paragraph, before
          // whatever followed the cursor.
          QTest::keyClick(&memo, Qt::Key_Backspace);
          break;
      }
      ASSERT_EQ(LinesOf(*form), LaidOutRows(memo));
    }
  }
}

TEST_F(LookupLinesTest, ShortLinesAreCountedWithoutLayingThemOut) {
  std::u16string text;
  // Each line takes 13 positions in the document: 12 characters and a single break. Position
  // 40000, looked up below, is therefore in paragraph 3076, which starts at 3076 * 13 = 39988. A
  // row count of 0 there means that it was never laid out.
  for (int i = 0; i < 5000; ++i) text += u"0123-456-789\r\n";
  form->SetLookupListText(text);
  ASSERT_EQ(form->LookupLineCount(), 5000);
  EXPECT_EQ(form->LookupLine(4999), u"0123-456-789");
  // Far below what the box shows, so only the count could have laid it out.
  EXPECT_EQ(form->LookupListMemo->document()->findBlock(40000).layout()->lineCount(), 0);
}

TEST_F(LookupLinesTest, LinesAreTheRowsTheBoxShowsWithoutALastEmptyOne) {
  // Only the empty paragraph after the last break is left out. A lone break makes two empty
  // paragraphs and so one empty line, while blanks and tabs at either end of a line are kept.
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
  EXPECT_EQ(LinesOf(*form), (std::vector<std::u16string>{u"0123-456", u"0123-457"}));
}

TEST_F(LookupLinesTest, WideLineIsAsManyLinesAsTheRowsItWrapsOnto) {
  std::u16string words;
  // Sixty words of 8 characters each, blank included, make 480 characters with a place to wrap
  // after every word.
  for (int i = 0; i < 60; ++i) words += u"parcel" + std::u16string(1, u'0' + i % 10) + u" ";
  form->SetLookupListText(words + u"\r\nlast");
  const std::vector<std::u16string> lines = LinesOf(*form);
  ASSERT_GT(lines.size(), 3u);
  EXPECT_EQ(lines.back(), u"last");
  std::u16string joined;
  const QFontMetrics metrics(form->LookupListMemo->font());
  const int width = form->LookupListMemo->viewport()->width();
  // Leaves out the last line, which is the separate "last" and not a row of the wide one.
  for (std::size_t i = 0; i + 1 < lines.size(); ++i) {
    SCOPED_TRACE(i);
    joined += lines[i];
    // Each row fits the box, not counting the blank at which it wrapped.
    EXPECT_LE(metrics.horizontalAdvance(QStringView(lines[i]).toString().trimmed()), width);
  }
  // Wrapping may neither lose nor add a character: the blank at which a row wraps stays at that
  // row's end.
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

TEST_F(LookupLinesTest, PastedTextIsLinesOfTheListWhateverItsLineBreaks) {
  form->SetLookupListText(u"0123-456");
  QGuiApplication::clipboard()->setText(QStringLiteral("A\r\nB\nC\rD\r\n"));
  // Moves to the end of the text, so that the first pasted piece continues the existing line as
  // "0123-456A". The final pasted break gives the box a last empty paragraph but the list no fifth
  // line.
  QTest::keyClick(form->LookupListMemo, Qt::Key_End, Qt::ControlModifier);
  QTest::keyClick(form->LookupListMemo, Qt::Key_V, Qt::ControlModifier);
  EXPECT_EQ(LinesOf(*form), (std::vector<std::u16string>{u"0123-456A", u"B", u"C", u"D"}));
  EXPECT_EQ(form->LookupListMemo->toPlainText(), QStringLiteral("0123-456A\nB\nC\nD\n"));
}

TEST_F(LookupLinesTest, IndexOutsideTheLinesGivesTheEmptyText) {
  form->SetLookupListText(u"A\r\nB");
  // With two lines, 2 is the first index past the end.
  EXPECT_EQ(form->LookupLine(2), u"");
  EXPECT_EQ(form->LookupLine(100), u"");
  EXPECT_EQ(form->LookupLine(-1), u"");
}

TEST_F(LookupLinesTest, LinesReflectWhatTheUserTypedSinceTheyWereLastRead) {
  form->SetLookupListText(u"A\r\nB");
  // The lines are read before typing on purpose: an answer remembered from here would still be "B"
  // where "B2" is expected.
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

// Emptiness goes by characters, not by lines or visible text: a single blank or a lone break
// already makes the list not empty.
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
  // The final break adds no line, so the count is exactly 20000. Looking for each line from the
  // top of the list would take about 200 million steps in all (20000 * 19999 / 2).
  for (int i = 0; i < 20000; ++i) text += u"P" + QString::number(i).toStdU16String() + u"\r\n";
  form->SetLookupListText(text);
  const std::vector<std::u16string> lines = LinesOf(*form);
  ASSERT_EQ(lines.size(), 20000u);
  EXPECT_EQ(lines.front(), u"P0");
  EXPECT_EQ(lines.back(), u"P19999");
}

}  // namespace
}  // namespace ostrivel::app
