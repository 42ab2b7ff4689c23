// The list box: the lookup list as typed, pasted or loaded, whose lines are the rows it shows,
// counted without laying out what need not be.

#include "app/list_memo.h"

#include <QEvent>
#include <QFontMetricsF>
#include <QMimeData>
#include <QPlainTextDocumentLayout>
#include <QTextLayout>
#include <algorithm>
#include <cmath>
#include <limits>

#include "app/list_memo_text.h"

namespace ostrivel::app {

namespace {

// Printable ASCII: characters the box's own font draws, each no wider than the font's widest
// advance. Tabs, other controls and other scripts may advance further, or come from a fallback
// font, so a line holding one is laid out.
bool IsPlain(QStringView text) {
  return std::all_of(text.begin(), text.end(),
                     [](QChar c) { return c.unicode() >= 0x20 && c.unicode() <= 0x7E; });
}

// The longest line of plain characters whose width cannot reach `width` in `font`.
int OneRowLength(const QFont& font, qreal width) {
  const QFontMetricsF metrics(font);
  qreal widest = metrics.maxWidth();
  for (char16_t c = 0x20; c <= 0x7E; ++c) widest = std::max(widest, metrics.horizontalAdvance(c));
  // One pixel kept back for rounding of the advances and for kerning.
  return std::max(0, static_cast<int>(std::floor((width - 1) / widest)));
}

// Where the lines of a paragraph start: at its start and after each line separator.
void FindLineStarts(QStringView text, std::vector<qsizetype>& starts) {
  starts.assign(1, 0);
  for (qsizetype i = 0; i < text.size(); ++i) {
    if (text[i] == QChar::LineSeparator) starts.push_back(i + 1);
  }
}

// The end of the line starting at starts[line], without its line separator.
qsizetype LineEnd(QStringView text, const std::vector<qsizetype>& starts, std::size_t line) {
  return line + 1 < starts.size() ? starts[line + 1] - 1 : text.size();
}

}  // namespace

ListMemo::ListMemo(QWidget* parent) : QPlainTextEdit(parent) {
  setLineWrapMode(QPlainTextEdit::WidgetWidth);
  setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
  setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  setTabChangesFocus(true);
  ForgetAllRows();
  connect(document(), &QTextDocument::contentsChange, this, &ListMemo::NoteChange);
}

int ListMemo::RowCount() {
  CountRows();
  return rowCount_;
}

QStringView ListMemo::Row(int index) {
  CountRows();
  if (index < 0 || index >= rowCount_) return {};
  // Rows are mostly read in order: the paragraph read last, or the one after it, holds the row.
  const auto holds = [this, index](int number) {
    return number >= 0 && number < static_cast<int>(rowsOf_.size()) &&
           index >= firstRowOf_[number] && index < firstRowOf_[number] + rowsOf_[number];
  };
  int number = holds(blockNumber_) ? blockNumber_ : blockNumber_ + 1;
  if (!holds(number)) {
    number = static_cast<int>(std::upper_bound(firstRowOf_.begin(), firstRowOf_.end(), index) -
                              firstRowOf_.begin()) -
             1;
  }
  ReadParagraph(number);
  const int row = index - firstRowOf_[number];
  const QStringView text(blockText_);
  // As many rows as lines: each line is one row.
  if (static_cast<std::size_t>(rowsOf_[number]) == lineStarts_.size()) {
    const qsizetype start = lineStarts_[row];
    return text.sliced(start, LineEnd(text, lineStarts_, row) - start);
  }
  static_cast<QPlainTextDocumentLayout*>(document()->documentLayout())->ensureBlockLayout(block_);
  const QTextLine line = block_.layout()->lineAt(row);
  QStringView rowText = text.sliced(line.textStart(), line.textLength());
  if (rowText.endsWith(QChar::LineSeparator)) rowText.chop(1);
  return rowText;
}

void ListMemo::changeEvent(QEvent* event) {
  QPlainTextEdit::changeEvent(event);
  if (event->type() == QEvent::FontChange) ForgetAllRows();
}

void ListMemo::insertFromMimeData(const QMimeData* source) {
  if (!source->hasText()) return QPlainTextEdit::insertFromMimeData(source);
  // Straight into the document: the box's own paste builds the text in a document of its own first.
  QTextCursor cursor = textCursor();
  cursor.insertText(ListMemoText(source->text()));
  setTextCursor(cursor);
  ensureCursorVisible();
}

void ListMemo::NoteChange(int position, int /*charsRemoved*/, int charsAdded) {
  blockNumber_ = -1;
  const QTextDocument* text = document();
  const int oldCount = static_cast<int>(rowsOf_.size());
  const int first = text->findBlock(position).blockNumber();
  QTextBlock last = text->findBlock(position + charsAdded);
  if (!last.isValid()) last = text->lastBlock();
  const int lastNow = last.blockNumber();
  // The paragraphs first..lastBefore before the edit are first..lastNow after it.
  const int lastBefore = lastNow - (text->blockCount() - oldCount);
  if (first < 0 || lastBefore < first - 1 || lastBefore >= oldCount) {
    ForgetAllRows();
    return;
  }
  rowsOf_.erase(rowsOf_.begin() + first, rowsOf_.begin() + lastBefore + 1);
  rowsOf_.insert(rowsOf_.begin() + first, lastNow - first + 1, -1);
  staleFrom_ = std::min(staleFrom_, first);
}

void ListMemo::ForgetAllRows() {
  blockNumber_ = -1;
  rowsOf_.assign(document()->blockCount(), -1);
  staleFrom_ = 0;
  countedWidth_ = -1;
}

void ListMemo::CountRows() {
  // The box lays its paragraphs out at the width of its viewport.
  if (viewport()->width() != countedWidth_) {
    ForgetAllRows();
    countedWidth_ = viewport()->width();
    // The width a paragraph is laid out at, as the box's layout takes it.
    qreal width = countedWidth_ - 2 * document()->documentMargin();
    if (document()->defaultTextOption().flags() &
        QTextOption::AddSpaceForLineAndParagraphSeparators) {
      width -= QFontMetricsF(document()->defaultFont()).horizontalAdvance(QChar(0x21B5));
    }
    // Without a width the box does not wrap at all.
    oneRowLength_ = countedWidth_ <= 0 ? std::numeric_limits<int>::max()
                                       : OneRowLength(document()->defaultFont(), width);
  }
  const int count = static_cast<int>(rowsOf_.size());
  if (staleFrom_ >= count) return;
  firstRowOf_.resize(count);
  int row = staleFrom_ == 0 ? 0 : firstRowOf_[staleFrom_ - 1] + rowsOf_[staleFrom_ - 1];
  QTextBlock block = document()->findBlockByNumber(staleFrom_);
  for (int number = staleFrom_; number < count; ++number, block = block.next()) {
    if (rowsOf_[number] < 0) rowsOf_[number] = RowsOf(block);
    firstRowOf_[number] = row;
    row += rowsOf_[number];
  }
  staleFrom_ = count;
  // A last empty paragraph is the row after the last line break, which is not counted.
  rowCount_ = document()->lastBlock().length() == 1 ? row - 1 : row;
}

int ListMemo::RowsOf(const QTextBlock& block) {
  const QString text = block.text();
  // A line ending the paragraph in a line separator is left to the layout.
  bool oneRowEach = !text.endsWith(QChar::LineSeparator);
  int lines = 0;
  for (qsizetype start = 0; oneRowEach;) {
    qsizetype end = text.indexOf(QChar::LineSeparator, start);
    if (end < 0) end = text.size();
    const QStringView line = QStringView(text).sliced(start, end - start);
    oneRowEach = line.size() <= oneRowLength_ && IsPlain(line);
    ++lines;
    if (end == text.size()) break;
    start = end + 1;
  }
  if (oneRowEach) return lines;
  static_cast<QPlainTextDocumentLayout*>(document()->documentLayout())->ensureBlockLayout(block);
  return block.layout()->lineCount();
}

void ListMemo::ReadParagraph(int number) {
  if (number == blockNumber_) return;
  block_ = number == blockNumber_ + 1 && blockNumber_ >= 0 ? block_.next()
                                                           : document()->findBlockByNumber(number);
  blockNumber_ = number;
  blockText_ = block_.text();
  FindLineStarts(blockText_, lineStarts_);
}

}  // namespace ostrivel::app
