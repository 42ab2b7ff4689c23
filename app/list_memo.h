#pragma once

#include <QPlainTextEdit>
#include <QString>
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

  // The text of a row without its line break; empty at or beyond RowCount().
  QString Row(int index);

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  struct RowPlace {
    int block;
    int line;
  };

  // Lays out every paragraph and notes where each row lies, so that reading all rows one at a
  // time stays linear. Redone after any change of the text or the size.
  void MapRows();

  std::vector<RowPlace> rows_;
  bool rowsMapped_ = false;
};

}  // namespace ostrivel::app
