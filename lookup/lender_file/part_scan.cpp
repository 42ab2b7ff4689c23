// Scanning one part of a lender file's text for the rows a wish wants: what the scan keeps from
// one piece of the text to the next.

#include "lookup/lender_file/part_scan.h"

#include <algorithm>

#include "lookup/errors/errors.h"
#include "lookup/errors/limits.h"
#include "lookup/lender_file/row_text.h"
#include "lookup/text/line_breaks.h"

namespace ostrivel::lookup {
namespace {

// A row's hash is looked up in three steps some rows apart, so that what each step needs has come
// into the cache meanwhile: the wish fetches where it looks the hash up, then says whether it
// wants the row (and may fetch what it compares the row with), then the row is taken.
constexpr std::size_t kFetchAhead = 16;
constexpr std::size_t kAskAhead = 8;

}  // namespace

PartScan::PartScan(const LenderSource& source, const LenderDialect& dialect, RowWish& wish,
                   std::int64_t keyField, int part)
    : source_(source), dialect_(dialect), wish_(wish), keyField_(keyField), part_(part) {}

PartScan::Found PartScan::Scan(const TextStretch& stretch) {
  const PieceVisit eachPiece = [this](const char* data, std::uint64_t at, std::size_t taken) {
    TakePiece(data, at, taken);
  };
  const TextScanEnd::Stop stop =
      ScanText(source_, stretch, dialect_, SIZE_MAX, scan_, &eachPiece).stop;
  if (stop == TextScanEnd::Stop::InsideRowAtLimit) return {};
  const bool endsAtRowStart = stop == TextScanEnd::Stop::RowStartAtLimit;
  TakeLastRow(endsAtRowStart);
  return {rows_, std::max(widest_, scan_.widestRow), endsAtRowStart};
}

std::string_view PartScan::RawText(const char* data, std::uint64_t at, std::uint64_t start,
                                   std::uint64_t end) {
  if (start >= at) return std::string_view(data + (start - at), end - start);
  return source_.Text(start, end - start, reread_);
}

std::string_view PartScan::LastRaw() {
  return last_.text.empty() && last_.end > last_.start
             ? RawText(nullptr, last_.end, last_.start, last_.end)
             : std::string_view(last_.text);
}

void PartScan::SplitAndCheck(std::string_view raw) {
  const std::string_view text = JoinedRowText(raw, joined_);
  std::uint64_t hash = 0;
  widest_ = std::max(widest_, SplitRow(text, dialect_, keyField_, hash));
  if (hash == 0) return;
  if (wish_.Wants(hash)) {
    wish_.Take(part_, text, false, hash);
  } else {
    wish_.Passed(part_, text, false);
  }
}

void PartScan::Check(std::string_view raw, std::uint64_t hash, bool irregular) {
  if (irregular || keyField_ != 0) return SplitAndCheck(raw);
  if (hash == 0) return;
  if (wish_.Wants(hash)) {
    wish_.Take(part_, JoinedRowText(raw, joined_), true, hash);
  } else {
    wish_.Passed(part_, raw, true);
  }
}

void PartScan::TakePiece(const char* data, std::uint64_t at, std::size_t taken) {
  const std::size_t count = scan_.rowStarts.size();
  if (count == 0) return;
  if (rows_ > 0) Check(LastRaw(), last_.hash, last_.irregular);
  // The scanner hashes a row's first cell: with the key there, a regular row is asked for by it.
  const bool keyIsFirst = keyField_ == 0;
  const std::size_t settled = count - 1;  // the last row waits for the next piece
  std::uint64_t wanted = 0;               // bit i % 64: row i is wanted
  auto ask = [&](std::size_t i) {
    const std::uint64_t hash = scan_.firstCellHashes[i];
    const bool wants = keyIsFirst && !scan_.IsIrregular(i) && hash != 0 && wish_.Wants(hash);
    wanted = (wanted & ~(1ULL << (i % 64))) | (std::uint64_t{wants} << (i % 64));
  };
  for (std::size_t i = 0; i < std::min(settled, kFetchAhead); ++i) {
    wish_.Prefetch(scan_.firstCellHashes[i]);
  }
  for (std::size_t i = 0; i < std::min(settled, kAskAhead); ++i) ask(i);
  for (std::size_t i = 0; i < settled; ++i) {
    if (i + kFetchAhead < settled) wish_.Prefetch(scan_.firstCellHashes[i + kFetchAhead]);
    if (i + kAskAhead < settled) ask(i + kAskAhead);
    const std::string_view raw = RawText(data, at, scan_.rowStarts[i], scan_.rowStarts[i + 1]);
    if (scan_.IsIrregular(i) || !keyIsFirst) {
      SplitAndCheck(raw);
    } else if (wanted >> (i % 64) & 1) {
      wish_.Take(part_, JoinedRowText(raw, joined_), true, scan_.firstCellHashes[i]);
    } else if (scan_.firstCellHashes[i] != 0) {
      wish_.Passed(part_, raw, true);
    }
  }
  last_ = {scan_.rowStarts[count - 1],
           at + taken,
           scan_.firstCellHashes[count - 1],
           scan_.IsIrregular(count - 1),
           {}};
  if (last_.start >= at) last_.text = RawText(data, at, last_.start, last_.end);
  rows_ += static_cast<std::int64_t>(count);
  if (rows_ > kMostRows) throw BeyondLimit("The lender file has", kMostRows, "rows");
  scan_.rowStarts.clear();
  scan_.firstCellHashes.clear();
  scan_.rowsToCheck.clear();
  scan_.irregularRows.clear();
}

void PartScan::TakeLastRow(bool endsAtRowStart) {
  if (rows_ == 0) return;
  // The part's last row is followed by another.
  if (endsAtRowStart) return Check(LastRaw(), last_.hash, last_.irregular);
  // A line is taken in only when another line follows it, so the last line is a row of its own.
  const std::string_view raw = LastRaw();
  const std::size_t lastLine = WithoutLineBreak(raw).find_last_of("\r\n");
  if (lastLine == std::string_view::npos) return SplitAndCheck(raw);
  SplitAndCheck(raw.substr(0, lastLine + 1));
  SplitAndCheck(raw.substr(lastLine + 1));
  ++rows_;
}

}  // namespace ostrivel::lookup
