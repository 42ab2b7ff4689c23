#include "app/list_memo.h"

#include <QPlainTextDocumentLayout>
#include <QTextBlock>
#include <QTextLayout>

namespace ostrivel::app {

ListMemo::ListMemo(QWidget* parent) : QPlainTextEdit(parent) {
  setLineWrapMode(QPlainTextEdit::WidgetWidth);
  setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
  setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  setTabChangesFocus(true);
  connect(document(), &QTextDocument::contentsChanged, this, [this] { rowsMapped_ = false; });
}

int ListMemo::RowCount() {
  MapRows();
  return static_cast<int>(rows_.size());
}

QString ListMemo::Row(int index) {
  MapRows();
  if (index < 0 || index >= static_cast<int>(rows_.size())) return {};
  const RowPlace place = rows_[index];
  const QTextBlock block = document()->findBlockByNumber(place.block);
  const QTextLine line = block.layout()->lineAt(place.line);
  return block.text().mid(line.textStart(), line.textLength());
}

void ListMemo::resizeEvent(QResizeEvent* event) {
  QPlainTextEdit::resizeEvent(event);
  rowsMapped_ = false;
}

void ListMemo::MapRows() {
  if (rowsMapped_) return;
  rows_.clear();
  auto* layout = static_cast<QPlainTextDocumentLayout*>(document()->documentLayout());
  for (QTextBlock block = document()->begin(); block.isValid(); block = block.next()) {
    layout->ensureBlockLayout(block);
    for (int line = 0; line < block.layout()->lineCount(); ++line) {
      rows_.push_back({block.blockNumber(), line});
    }
  }
  if (!rows_.empty() && document()->lastBlock().text().isEmpty()) rows_.pop_back();
  rowsMapped_ = true;
}

}  // namespace ostrivel::app
