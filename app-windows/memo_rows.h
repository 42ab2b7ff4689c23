// The lookup list's lines as the rows the list box shows, read in one pass, since asking the box
// for each row in turn takes time in the square of their number.

#pragma once

#include <windows.h>

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace ostrivel::windows {

// The rows in which a word-wrapped multi-line edit box shows its text, as the box itself breaks
// them, read in one pass. Asking the box for row i takes it time in proportion to i on some
// systems, so a list of many rows would take time in proportion to the square of their number.
// Instead, a text line that cannot reach the box's width is one row, known without asking; only
// the other lines are asked for. When the rows so found do not add up to the box's own count, all
// of them are asked for.
class MemoRows {
 public:
  explicit MemoRows(HWND memo) : memo_(memo) {}

  // The box's text or width has changed: the rows are read again when next asked for.
  void Forget() { known_ = false; }

  // The number of rows, not counting a last row that is empty: none for an empty text, one for
  // "A" and for "A" followed by a line break.
  std::int32_t Count();

  // The text of a row without its line break; empty outside 0 to Count() - 1.
  std::u16string Row(std::int32_t index);

 private:
  void Read();
  // Appends the box's own rows from `first` on that start before `end` in the text; gives the
  // index of the row after them.
  std::int32_t AskRows(std::int32_t first, std::size_t end, std::int32_t rowCount);
  void AskRow(std::int32_t index);

  HWND memo_;
  bool known_ = false;
  // The box's text, followed by the texts of the rows asked of the box.
  std::u16string text_;
  // Per row: where its text starts in text_, and its length.
  std::vector<std::pair<std::size_t, std::size_t>> rows_;
};

}  // namespace ostrivel::windows
