// The lookup list's text as the list box holds it, in paragraphs of many lines, so that a long
// list fills the box quickly.

#include "app/list_memo_text.h"

namespace ostrivel::app {

namespace {

constexpr int kLinesPerParagraph = 64;

}  // namespace

QString ListMemoText(QStringView text) {
  QString result(text.size(), Qt::Uninitialized);
  QChar* out = result.data();
  // Where the last line break went, to make it a paragraph break.
  QChar* lastBreak = nullptr;
  int lines = 0;
  for (qsizetype i = 0; i < text.size(); ++i) {
    const QChar c = text[i];
    if (c != u'\r' && c != u'\n') {
      *out++ = c;
      continue;
    }
    if (c == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n') ++i;
    lastBreak = out;
    *out++ = ++lines % kLinesPerParagraph == 0 ? QChar(QChar::ParagraphSeparator)
                                               : QChar(QChar::LineSeparator);
  }
  if (lastBreak) *lastBreak = QChar::ParagraphSeparator;
  result.truncate(out - result.data());
  return result;
}

}  // namespace ostrivel::app
