// The list box: the lookup list as typed, pasted or loaded, whose lines are the rows it shows,
// counted without laying out what need not be.

#pragma once

#include <QPlainTextEdit>
#include <QString>
#include <QStringView>
#include <QTextBlock>
#include <vector>

namespace ostrivel::app {

// The multi-line list box: it wraps its text at its width and shows no scroll bars; Enter starts
// a new line and Tab moves the focus on. Its lines, as the lookup run reads them, are the rows in
// which it shows its text.
class ListMemo : public QPlainTextEdit {
  Q_OBJECT

 public:
  explicit ListMemo(QWidget* parent);

  // The number of rows, not counting a last row that is empty: none for an empty text, one for
  // "A" and for "A" followed by a line break. Meaningful once the box has its final size.
  int RowCount();

  // The text of a row without its line break; empty at or beyond RowCount(). It lies in the box's
  // own copy of the paragraph read, and holds until the next row is read or the text is edited.
  QStringView Row(int index);

 protected:
  void changeEvent(QEvent* event) override;
  // Pasted text is held as ListMemoText() gives it.
  void insertFromMimeData(const QMimeData* source) override;

 private:
  // Forgets the row counts of the paragraphs an edit touched; the others keep theirs.
  void NoteChange(int position, int charsRemoved, int charsAdded);
  void ForgetAllRows();

  // Brings the rows of every paragraph, and where each paragraph's first row lies, up to date.
  void CountRows();
  int RowsOf(const QTextBlock& block);
  // Makes paragraph `number` the one read, with its text and where its lines start.
  void ReadParagraph(int number);

  // Per paragraph: its number of rows (-1 when not known since the last edit of it) and the
  // index of its first row. The first rows are valid before paragraph `staleFrom_`.
  std::vector<int> rowsOf_;
  std::vector<int> firstRowOf_;
  int staleFrom_ = 0;
  int rowCount_ = 0;

  // The width the rows were counted at, and the longest line of plain characters that cannot
  // reach it.
  int countedWidth_ = -1;
  int oneRowLength_ = 0;

  // The paragraph last read, so that reading the rows in order never searches the document.
  QTextBlock block_;
  int blockNumber_ = -1;
  QString blockText_;
  std::vector<qsizetype> lineStarts_;
};

}  // namespace ostrivel::app
