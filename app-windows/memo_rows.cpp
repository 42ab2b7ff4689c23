// The lookup list's lines as the rows the list box shows, read in one pass, since asking the box
// for each row in turn takes time in the square of their number.

#include "app-windows/memo_rows.h"

#include <algorithm>

namespace ostrivel::windows {

namespace {

struct Measure {
  LONG width;         // of the box's formatting rectangle
  LONG widestLetter;  // the widest character of the box's font
};

Measure MeasureOf(HWND memo) {
  RECT box{};
  SendMessageW(memo, EM_GETRECT, 0, reinterpret_cast<LPARAM>(&box));
  const HDC dc = GetDC(memo);
  const HGDIOBJ old =
      SelectObject(dc, reinterpret_cast<HFONT>(SendMessageW(memo, WM_GETFONT, 0, 0)));
  TEXTMETRICW metrics{};
  GetTextMetricsW(dc, &metrics);
  SelectObject(dc, old);
  ReleaseDC(memo, dc);
  return {box.right - box.left, std::max<LONG>(metrics.tmMaxCharWidth, 1)};
}

// Whether the box shows the line on one row, whatever its characters: it holds no tab or other
// control character, which the box may widen or break at, and even a line of the widest
// character would not reach the box's width.
bool OneRow(std::u16string_view line, const Measure& measure) {
  if (static_cast<LONG>(line.size()) >= measure.width / measure.widestLetter) return false;
  return std::none_of(line.begin(), line.end(), [](char16_t c) { return c < u' '; });
}

}  // namespace

std::int32_t MemoRows::Count() {
  Read();
  const auto count = static_cast<std::int32_t>(rows_.size());
  if (count > 0 && rows_.back().second == 0) return count - 1;
  return count;
}

std::u16string MemoRows::Row(std::int32_t index) {
  if (!known_) Read();
  if (index < 0 || index >= static_cast<std::int32_t>(rows_.size())) return {};
  const auto [start, length] = rows_[static_cast<std::size_t>(index)];
  return text_.substr(start, length);
}

void MemoRows::Read() {
  known_ = true;
  rows_.clear();
  text_.assign(static_cast<std::size_t>(GetWindowTextLengthW(memo_)) + 1, u'\0');
  text_.resize(static_cast<std::size_t>(GetWindowTextW(
      memo_, reinterpret_cast<wchar_t*>(text_.data()), static_cast<int>(text_.size()))));
  if (text_.empty()) return;
  const auto rowCount = static_cast<std::int32_t>(SendMessageW(memo_, EM_GETLINECOUNT, 0, 0));
  const std::size_t textLength = text_.size();
  const Measure measure = MeasureOf(memo_);

  std::int32_t row = 0;
  std::size_t start = 0;
  while (row < rowCount) {
    std::size_t end = text_.find(u"\r\n", start);
    if (end == std::u16string::npos) end = textLength;
    if (OneRow(std::u16string_view(text_).substr(start, end - start), measure)) {
      rows_.emplace_back(start, end - start);
      ++row;
    } else {
      row = AskRows(row, end + 2, rowCount);
    }
    if (end >= textLength) break;
    start = end + 2;
  }
  if (static_cast<std::int32_t>(rows_.size()) == rowCount) return;

  // The box broke the text otherwise than foreseen: all of its rows are asked for.
  text_.resize(textLength);
  rows_.clear();
  for (std::int32_t index = 0; index < rowCount; ++index) AskRow(index);
}

std::int32_t MemoRows::AskRows(std::int32_t first, std::size_t end, std::int32_t rowCount) {
  std::int32_t row = first;
  do {
    AskRow(row++);
  } while (row < rowCount &&
           static_cast<std::size_t>(SendMessageW(memo_, EM_LINEINDEX, row, 0)) < end);
  return row;
}

void MemoRows::AskRow(std::int32_t index) {
  const LRESULT start = SendMessageW(memo_, EM_LINEINDEX, index, 0);
  const LRESULT length = start < 0 ? 0 : SendMessageW(memo_, EM_LINELENGTH, start, 0);
  const std::size_t at = text_.size();
  if (length > 0) {
    // The first code unit of the buffer tells the box how many it may write.
    std::u16string row(static_cast<std::size_t>(std::min<LRESULT>(length, 0xFFFF)), u'\0');
    row[0] = static_cast<char16_t>(row.size());
    row.resize(static_cast<std::size_t>(
        SendMessageW(memo_, EM_GETLINE, index, reinterpret_cast<LPARAM>(row.data()))));
    text_ += row;
  }
  rows_.emplace_back(at, text_.size() - at);
}

}  // namespace ostrivel::windows
