// Scanning a lender file once for the rows a search wants, in two parts side by side when it is
// large, and holding nothing of the other rows.

#include <algorithm>
#include <exception>
#include <optional>
#include <string>
#include <thread>

#include "lookup/errors/errors.h"
#include "lookup/errors/limits.h"
#include "lookup/lender_file/lender_file.h"
#include "lookup/lender_file/scan_split.h"
#include "lookup/text/line_breaks.h"

namespace ostrivel::lookup {

void LenderFile::ScanOnce(RowWish& wish, std::int64_t keyField) {
  if (allRows_) return TakeHeldRows(wish, keyField);
  // When the second part's guess of a row start at the split is wrong, which the first part tells
  // once it has been scanned up to it, the second part's rows are dropped and the text is scanned
  // again on one core.
  const std::optional<TwoParts> parts = SplitInTwo(*source_);
  PartScan whole;
  if (parts) {
    PartScan first, second;
    std::exception_ptr secondFailure;
    std::thread other([&] {
      try {
        ScanPart(*parts->second.source, parts->second.begin, parts->second.end, false, wish,
                 keyField, 1, second);
      } catch (...) {
        secondFailure = std::current_exception();
      }
    });
    try {
      ScanPart(*parts->first.source, parts->first.begin, parts->first.end,
               parts->firstEndsItsSource, wish, keyField, 0, first);
    } catch (...) {
      other.join();
      throw;
    }
    other.join();
    if (first.endsAtRowStart) {
      if (secondFailure) std::rethrow_exception(secondFailure);
      whole = {first.rows + second.rows, std::max(first.widest, second.widest), true};
    } else {
      wish.Forget(0);
      wish.Forget(1);
    }
  }
  if (!whole.endsAtRowStart) ScanPart(*source_, 0, UINT64_MAX, false, wish, keyField, 0, whole);
  source_->CheckUnchanged();  // a file written to while it was scanned has no one set of rows
  if (whole.rows == 0) throw FileIsEmpty();
  if (whole.rows > kMostRows) throw BeyondLimit("The lender file has", kMostRows, "rows");
  CheckWidestRow(whole.widest);
}

void LenderFile::CheckText() {
  // The first look that read all rows checked all of the text.
  if (allRows_) return;
  // A scan for no row reads all of the text and meets its faults on the way.
  class NoRow final : public RowWish {
    void Prefetch(std::uint64_t) const override {}
    bool Wants(std::uint64_t) const override { return false; }
    void Take(int, std::string_view, bool, std::uint64_t) override {}
    void Forget(int) override {}
  } noRow;
  ScanOnce(noRow, 0);
}

void LenderFile::TakeHeldRows(RowWish& wish, std::int64_t keyField) const {
  // A few rows at most, the first of them at hand: each is split field by field.
  for (std::int32_t row = 0; row < RowCount(); ++row) {
    const std::string_view text = RowText(row);
    std::uint64_t hash = 0;
    SplitRow(text, keyField, hash);
    if (hash != 0 && wish.Wants(hash)) wish.Take(0, text, false, hash);
  }
}

void LenderFile::ScanPart(const LenderSource& source, std::uint64_t begin, std::uint64_t end,
                          bool textGoesOn, RowWish& wish, std::int64_t keyField, int part,
                          PartScan& result) const {
  // A row's hash is looked up in three steps some rows apart, so that what each step needs has
  // come into the cache meanwhile: the wish fetches where it looks the hash up, then says whether
  // it wants the row (and may fetch what it compares the row with), then the row is taken.
  constexpr std::size_t kFetchAhead = 16;
  constexpr std::size_t kAskAhead = 8;
  RowScan scan;
  std::int64_t rows = 0;  // rows of the pieces scanned so far
  std::int64_t widest = 0;
  std::string joined;
  ReadBuffer reread;
  // The text of a row that ends in the piece at `at`; a row longer than a piece, whose start has
  // gone from the buffer, is read again.
  auto rawText = [&](const char* data, std::uint64_t at, std::uint64_t start, std::uint64_t end) {
    if (start >= at) return std::string_view(data + (start - at), end - start);
    return source.Text(start, end - start, reread);
  };
  // The scanner hashes a row's first cell: rows it left to this, and every row when the key is
  // another field, are split here, which gives their key's hash.
  const bool keyIsFirst = keyField == 0;
  auto splitAndCheck = [&](std::string_view raw) {
    const std::string_view text = RowFromRaw(raw, joined);
    std::uint64_t hash = 0;
    widest = std::max(widest, SplitRow(text, keyField, hash));
    if (hash != 0 && wish.Wants(hash)) wish.Take(part, text, false, hash);
  };
  auto check = [&](std::string_view raw, std::uint64_t hash, bool irregular) {
    if (irregular || !keyIsFirst) return splitAndCheck(raw);
    if (hash != 0 && wish.Wants(hash)) wish.Take(part, RowFromRaw(raw, joined), true, hash);
  };
  // The last row of each piece waits for the next piece: the text's last row may still have to
  // give up its last line.
  struct LastRow {
    std::uint64_t start = 0;
    std::uint64_t end = 0;
    std::uint64_t hash = 0;
    bool irregular = false;
    std::string text;  // unless the row is longer than a piece
  } last;
  auto lastRaw = [&] {
    return last.text.empty() && last.end > last.start
               ? rawText(nullptr, last.end, last.start, last.end)
               : std::string_view(last.text);
  };
  const PieceVisit eachPiece = [&](const char* data, std::uint64_t at, std::size_t taken) {
    const std::size_t count = scan.rowStarts.size();
    if (count == 0) return;
    if (rows > 0) check(lastRaw(), last.hash, last.irregular);
    const std::size_t settled = count - 1;  // the last row waits for the next piece
    std::uint64_t wanted = 0;               // bit i % 64: row i is wanted
    auto ask = [&](std::size_t i) {
      const std::uint64_t hash = scan.firstCellHashes[i];
      const bool wants = keyIsFirst && !scan.IsIrregular(i) && hash != 0 && wish.Wants(hash);
      wanted = (wanted & ~(1ULL << (i % 64))) | (std::uint64_t{wants} << (i % 64));
    };
    for (std::size_t i = 0; i < std::min(settled, kFetchAhead); ++i) {
      wish.Prefetch(scan.firstCellHashes[i]);
    }
    for (std::size_t i = 0; i < std::min(settled, kAskAhead); ++i) ask(i);
    for (std::size_t i = 0; i < settled; ++i) {
      if (i + kFetchAhead < settled) wish.Prefetch(scan.firstCellHashes[i + kFetchAhead]);
      if (i + kAskAhead < settled) ask(i + kAskAhead);
      const std::string_view raw = rawText(data, at, scan.rowStarts[i], scan.rowStarts[i + 1]);
      if (scan.IsIrregular(i) || !keyIsFirst) {
        splitAndCheck(raw);
      } else if (wanted >> (i % 64) & 1) {
        wish.Take(part, RowFromRaw(raw, joined), true, scan.firstCellHashes[i]);
      }
    }
    last = {scan.rowStarts[count - 1],
            at + taken,
            scan.firstCellHashes[count - 1],
            scan.IsIrregular(count - 1),
            {}};
    if (last.start >= at) last.text = rawText(data, at, last.start, last.end);
    rows += static_cast<std::int64_t>(count);
    if (rows > kMostRows) throw BeyondLimit("The lender file has", kMostRows, "rows");
    scan.rowStarts.clear();
    scan.firstCellHashes.clear();
    scan.rowsToCheck.clear();
    scan.irregularRows.clear();
  };
  std::uint64_t textEnd = 0;
  const TextStop stop = ScanText(source, begin, end, textGoesOn, delimiter_, SIZE_MAX, utf8Marked_,
                                 scan, &eachPiece, textEnd);
  result.endsAtRowStart = stop == TextStop::RowStartAtLimit;
  if (stop == TextStop::InsideRowAtLimit) return;
  if (result.endsAtRowStart) {
    // The part's last row is followed by another.
    if (rows > 0) check(lastRaw(), last.hash, last.irregular);
  } else if (rows > 0) {
    // A line is taken in only when another line follows it, so the last line is a row of its own.
    const std::string_view raw = lastRaw();
    const std::size_t lastLine = WithoutLineBreak(raw).find_last_of("\r\n");
    if (lastLine == std::string_view::npos) {
      splitAndCheck(raw);
    } else {
      splitAndCheck(raw.substr(0, lastLine + 1));
      splitAndCheck(raw.substr(lastLine + 1));
      ++rows;
    }
  }
  result.rows = rows;
  result.widest = std::max(widest, scan.widestRow);
}

}  // namespace ostrivel::lookup
