#include "app/list_memo.h"

#include <QEvent>
#include <QFontMetricsF>
#include <QPlainTextDocumentLayout>
#include <QTextLayout>
#include <algorithm>
#include <cmath>
#include <limits>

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

QString ListMemo::Row(int index) {
  CountRows();
  if (index < 0 || index >= rowCount_) return {};
  const int number =
      static_cast<int>(std::upper_bound(firstRowOf_.begin(), firstRowOf_.end(), index) -
                       firstRowOf_.begin()) -
      1;
  const QTextBlock block = BlockNumbered(number);
  if (rowsOf_[number] == 1) return block.text();
  static_cast<QPlainTextDocumentLayout*>(document()->documentLayout())->ensureBlockLayout(block);
  const QTextLine line = block.layout()->lineAt(index - firstRowOf_[number]);
  return block.text().mid(line.textStart(), line.textLength());
}

void ListMemo::changeEvent(QEvent* event) {
  QPlainTextEdit::changeEvent(event);
  if (event->type() == QEvent::FontChange) ForgetAllRows();
}

void ListMemo::NoteChange(int position, int /*charsRemoved*/, int charsAdded) {
  lastBlockNumber_ = -1;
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
  lastBlockNumber_ = -1;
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
  // A paragraph's length counts its line break.
  if (block.length() - 1 <= oneRowLength_ && IsPlain(block.text())) return 1;
  static_cast<QPlainTextDocumentLayout*>(document()->documentLayout())->ensureBlockLayout(block);
  return block.layout()->lineCount();
}

QTextBlock ListMemo::BlockNumbered(int number) {
  if (number == lastBlockNumber_ + 1 && lastBlockNumber_ >= 0) {
    lastBlock_ = lastBlock_.next();
  } else if (number != lastBlockNumber_) {
    lastBlock_ = document()->findBlockByNumber(number);
  }
  lastBlockNumber_ = number;
  return lastBlock_;
}

}  // namespace ostrivel::app
