#include "lookup/lender_file/lender_file.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <exception>
#include <memory>
#include <thread>
#include <utility>

#include "lookup/errors/errors.h"
#include "lookup/errors/limits.h"
#include "lookup/lender_file/cell_hash.h"
#include "lookup/lender_file/csv_fields.h"
#include "lookup/platform/file_bytes.h"
#include "lookup/text/ansi_text.h"
#include "lookup/text/utf_text.h"

namespace ostrivel::lookup {
namespace {

constexpr std::array<char, 10> kCandidates = {',', ';', '#', '\t', '|', '@', '*', '-', '+', '&'};
constexpr std::size_t kPiece = 1 << 20;
constexpr std::size_t kPadding = 64;

// The end of the line that starts at `start`, and where the next line starts: after a line's text
// one CR and then one LF are skipped.
std::size_t LineEnd(std::string_view text, std::size_t start, std::size_t& next) {
  std::size_t end = start;
  while (end < text.size() && text[end] != '\r' && text[end] != '\n') ++end;
  next = end;
  if (next < text.size() && text[next] == '\r') ++next;
  if (next < text.size() && text[next] == '\n') ++next;
  return end;
}

std::string_view WithoutLineBreak(std::string_view text) {
  std::size_t size = text.size();
  if (size > 0 && text[size - 1] == '\n') --size;
  if (size > 0 && text[size - 1] == '\r') --size;
  return text.substr(0, size);
}

// Whether the text has a line break other than CR LF. The lines of a row are joined with CR LF,
// so a row whose breaks all are CR LF already is its own text.
bool HasOtherBreak(std::string_view text) {
  // Nearly every row is one line: two quick searches tell so.
  if (text.find('\r') == std::string_view::npos && text.find('\n') == std::string_view::npos) {
    return false;
  }
  for (std::size_t at = 0; at < text.size(); ++at) {
    if (text[at] == '\n') return true;
    if (text[at] == '\r') {
      if (at + 1 == text.size() || text[at + 1] != '\n') return true;
      ++at;
    }
  }
  return false;
}

// How often each candidate occurs in a line: outside quotes as delimiter detection counts them,
// and in all.
struct CandidateCounts {
  std::array<std::int64_t, kCandidates.size()> outsideQuotes{};
  std::array<std::int64_t, kCandidates.size()> plain{};
};

// One pass for all candidates: a line can be most of the file, when a record swallows the rest.
CandidateCounts CountCandidates(std::string_view line) {
  std::array<int, 256> candidateOf;
  candidateOf.fill(-1);
  for (std::size_t i = 0; i < kCandidates.size(); ++i) {
    candidateOf[static_cast<unsigned char>(kCandidates[i])] = static_cast<int>(i);
  }
  CandidateCounts counts;
  std::array<std::int64_t, kCandidates.size()> inside{};
  char quote = '\0';
  for (char c : line) {
    if (quote == '\0' && (c == '"' || c == '\'')) {
      quote = c;
    } else if (c == quote) {
      quote = '\0';
    } else if (const int candidate = candidateOf[static_cast<unsigned char>(c)]; candidate >= 0) {
      ++counts.plain[candidate];
      ++(quote == '\0' ? counts.outsideQuotes : inside)[candidate];
    }
  }
  // A line that ends inside a stretch counts what its stretches hold as well.
  if (quote != '\0') {
    for (std::size_t i = 0; i < inside.size(); ++i) counts.outsideQuotes[i] += inside[i];
  }
  return counts;
}

// Checks UTF-8 text that arrives in pieces, which may cut a character in two.
class Utf8Check {
 public:
  void Add(std::string_view piece) {
    if (!carry_.empty()) {
      std::size_t take = std::min<std::size_t>(piece.size(), 4 - carry_.size());
      carry_.append(piece.substr(0, take));
      piece.remove_prefix(take);
      // The carried character is now whole, or the piece was too short to tell.
      std::size_t cut = Cut(carry_);
      if (cut == 0 && !piece.empty()) {
        valid_ = false;
        return;
      }
      valid_ = valid_ && IsValidUtf8(std::string_view(carry_).substr(0, cut));
      std::string rest = carry_.substr(cut);
      carry_.clear();
      if (!rest.empty()) {
        // Bytes taken past the carried character belong to the piece again.
        Add(rest);
      }
    }
    std::size_t cut = Cut(piece);
    valid_ = valid_ && IsValidUtf8(piece.substr(0, cut));
    carry_.append(piece.substr(cut));
  }

  bool Valid() const { return valid_ && carry_.empty(); }

 private:
  // Where the last character of the text starts, if the text ends before that character does.
  static std::size_t Cut(std::string_view text) {
    for (std::size_t back = 1; back <= 3 && back <= text.size(); ++back) {
      auto byte = static_cast<unsigned char>(text[text.size() - back]);
      if ((byte & 0xC0) == 0x80) continue;
      std::size_t length = byte >= 0xF0 ? 4 : byte >= 0xE0 ? 3 : byte >= 0xC0 ? 2 : 1;
      return length > back ? text.size() - back : text.size();
    }
    return text.size();
  }

  std::string carry_;
  bool valid_ = true;
};

}  // namespace

char DetectDelimiter(std::string_view firstLine, std::string_view secondLine) {
  const CandidateCounts first = CountCandidates(firstLine);
  const CandidateCounts second = CountCandidates(secondLine);
  char chosen = '\0';
  std::int64_t best = 0;
  for (auto count : {&CandidateCounts::outsideQuotes, &CandidateCounts::plain}) {
    for (std::size_t i = 0; i < kCandidates.size(); ++i) {
      if ((first.*count)[i] == (second.*count)[i] && (first.*count)[i] > best) {
        chosen = kCandidates[i];
        best = (first.*count)[i];
      }
    }
    if (chosen != '\0') return chosen;
  }
  for (std::size_t i = 0; i < kCandidates.size(); ++i) {
    const std::int64_t larger = std::max(first.plain[i], second.plain[i]);
    if (larger > best) {
      chosen = kCandidates[i];
      best = larger;
    }
  }
  return chosen;
}

std::unique_ptr<LenderFile> LenderFile::Open(const std::string& fileName, bool decodeAsRead,
                                             std::stop_token stop) {
  InputFile input(fileName, InputFile::Sharing::ReadAndWrite);
  std::unique_ptr<LenderSource> source;
  ByteOrderMark mark = ByteOrderMark::None;
  if (input.IsDisk()) {
    const auto size = static_cast<std::uint64_t>(input.CurrentStamp().size);
    source = std::make_unique<LenderSource>(std::move(input), 0, size);
    char head[3] = {};
    std::size_t got = source->Read(0, head, sizeof head);
    if (got == 0) return nullptr;
    mark = ByteOrderMarkOf(std::string_view(head, got));
  } else {
    // A pipe or device cannot be read twice: hold its text.
    FileBytes bytes = FileBytes::Read(input);
    if (bytes.View().empty()) return nullptr;
    source = std::make_unique<LenderSource>(std::string(bytes.View()));
    mark = ByteOrderMarkOf(bytes.View());
  }
  const bool bigEndian = mark == ByteOrderMark::Utf16BigEndian;
  if (decodeAsRead && (mark == ByteOrderMark::Utf16LittleEndian || bigEndian)) {
    source->SkipMark(MarkLength(mark));
    if (source->Size() == 1) throw EEncodingError();  // nothing decodes from a single byte
    source = std::make_unique<LenderSource>(std::move(source), bigEndian);
  } else if (mark == ByteOrderMark::Utf16LittleEndian || bigEndian) {
    std::string bytes(source->Size(), '\0');
    bytes.resize(source->Read(0, bytes.data(), bytes.size()));
    source = std::make_unique<LenderSource>(
        ToUtf8(Utf16Text(std::string_view(bytes).substr(2), bigEndian)));
  } else {
    source->SkipMark(MarkLength(mark));
  }
  return std::unique_ptr<LenderFile>(new LenderFile(std::move(source), mark == ByteOrderMark::None,
                                                    mark == ByteOrderMark::Utf8, std::move(stop)));
}

std::unique_ptr<LenderFile> LenderFile::Load(const std::string& fileName, std::int32_t maxRows,
                                             std::int32_t ignoreRows, std::stop_token stop) {
  std::unique_ptr<LenderFile> file = Open(fileName, false, std::move(stop));
  if (file) file->Scan(maxRows, ignoreRows);
  return file;
}

std::unique_ptr<LenderFile> LenderFile::LoadFirstRow(const std::string& fileName) {
  std::unique_ptr<LenderFile> file = Open(fileName, true, {});
  if (file) file->ScanFirstRow();
  return file;
}

LenderFile::LenderFile(std::unique_ptr<LenderSource> source, bool ansi, bool utf8Marked,
                       std::stop_token stop)
    : source_(std::move(source)), ansi_(ansi), utf8Marked_(utf8Marked), stop_(std::move(stop)) {}

void LenderFile::CheckStop() const {
  if (stop_.stop_requested()) throw Exception("The reading of the lender file was stopped");
}

std::uint64_t LenderFile::RowEnd(std::int32_t row) const {
  return row + 1 < RowCount() ? scan_.rowStarts[row + 1] : textEnd_;
}

std::string_view LenderFile::RowFromRaw(std::string_view raw, std::string& scratch) const {
  std::string_view text = WithoutLineBreak(raw);
  if (!HasOtherBreak(text)) return text;
  std::string joined;
  joined.reserve(text.size());
  for (std::size_t at = 0;;) {
    std::size_t next;
    std::size_t lineEnd = LineEnd(text, at, next);
    joined.append(text.substr(at, lineEnd - at));
    if (lineEnd == text.size()) break;
    joined += "\r\n";
    at = next;
  }
  scratch = std::move(joined);
  return scratch;
}

std::string_view LenderFile::RowText(std::int32_t row) const {
  if (row != keptRow_) {
    source_->CheckUnchanged();
    const std::uint64_t start = scan_.rowStarts[row];
    kept_ = RowFromRaw(source_->Text(start, RowEnd(row) - start, raw_), joined_);
    keptRow_ = row;
  }
  return kept_;
}

bool LenderFile::ScanRows(std::uint64_t begin, char delimiter, std::size_t enoughRows,
                          bool validateUtf8, RowScan& scan) {
  return ScanText(begin, UINT64_MAX, delimiter, enoughRows, validateUtf8, scan, nullptr,
                  textEnd_) != TextStop::TextEnded;
}

LenderFile::TextStop LenderFile::ScanText(std::uint64_t begin, std::uint64_t end, char delimiter,
                                          std::size_t enoughRows, bool validateUtf8, RowScan& scan,
                                          const PieceVisit* eachPiece,
                                          std::uint64_t& textEnd) const {
  RowScanner scanner(delimiter, ansi_, scan);
  Utf8Check utf8;
  // A piece, or less for a shorter text: zeroing megabytes would be most of a small file's load.
  end = std::min(end, source_->Size());
  const std::uint64_t left = end - std::min(begin, end);
  std::size_t capacity = static_cast<std::size_t>(std::min<std::uint64_t>(kPiece, left + 1));
  auto buffer = std::make_unique_for_overwrite<char[]>(capacity + kPadding);
  std::size_t filled = 0;          // bytes in the buffer not yet taken by the scanner
  std::uint64_t bufferAt = begin;  // where the buffer's first byte stands in the text
  std::uint64_t next = begin;      // the next byte to read
  bool textEnded = false;
  for (;;) {
    if (filled == capacity) {  // left untaken for a CR at its end: room for the byte after it
      auto larger = std::make_unique_for_overwrite<char[]>(2 * capacity + kPadding);
      std::memcpy(larger.get(), buffer.get(), filled);
      buffer = std::move(larger);
      capacity *= 2;
    }
    CheckStop();
    const std::size_t room = capacity - filled;
    const std::size_t got =
        source_->Read(next, buffer.get() + filled, std::min<std::uint64_t>(room, end - next));
    next += got;
    const bool atLimit = next == end && end < source_->Size();
    if (validateUtf8) utf8.Add(std::string_view(buffer.get() + filled, got));
    std::size_t usable = got;
    if (const void* zero = std::memchr(buffer.get() + filled, '\0', got)) {
      usable = static_cast<const char*>(zero) - (buffer.get() + filled);
      textEnded = true;
    }
    textEnded = textEnded || (got < room && !atLimit);
    filled += usable;
    std::memset(buffer.get() + filled, 0, kPadding);

    std::size_t taken =
        scanner.Feed(buffer.get(), filled, bufferAt, textEnded, filled == capacity && !atLimit);
    if (eachPiece) (*eachPiece)(buffer.get(), bufferAt, taken);
    CheckRowCount(scan);
    if (scan.rowStarts.size() >= enoughRows) return TextStop::EnoughRows;
    if (bufferAt == begin && taken > 0 && enoughRows == SIZE_MAX && !eachPiece) {
      // Room for the rows the first piece suggests, so the lists are not copied as they grow.
      const double rowsPerByte = static_cast<double>(scan.rowStarts.size()) / taken;
      const auto expected = static_cast<std::size_t>(rowsPerByte * source_->Size() * 1.05) + 16;
      scan.rowStarts.reserve(expected);
      scan.firstCellHashes.reserve(expected);
    }
    if (textEnded) {
      textEnd = bufferAt + filled;
      // The text ends at a U+0000, but all of a UTF-8 file must decode.
      while (validateUtf8 && got == room) {
        CheckStop();
        std::size_t more = source_->Read(next, buffer.get(), capacity);
        utf8.Add(std::string_view(buffer.get(), more));
        next += more;
        if (more < capacity) break;
      }
      if (validateUtf8 && !utf8.Valid()) throw EEncodingError();
      return TextStop::TextEnded;
    }
    if (atLimit) {
      if (validateUtf8 && !utf8.Valid()) throw EEncodingError();
      return taken == filled ? TextStop::RowStartAtLimit : TextStop::InsideRowAtLimit;
    }
    std::memmove(buffer.get(), buffer.get() + taken, filled - taken);
    bufferAt += taken;
    filled -= taken;
  }
}

std::uint64_t LenderFile::LastLineStart(std::uint64_t rowStart) const {
  // Read from the end, a little at a time: the row may be most of the file.
  constexpr std::uint64_t kChunk = 1 << 16;
  ReadBuffer chunk;
  bool atEnd = true;
  for (std::uint64_t end = textEnd_; end > rowStart;) {
    const std::uint64_t from = end - std::min(kChunk, end - rowStart);
    std::string_view text = source_->Text(from, end - from, chunk);
    if (std::exchange(atEnd, false)) text = WithoutLineBreak(text);
    const std::size_t lineBreak = text.find_last_of("\r\n");
    if (lineBreak != std::string_view::npos) return from + lineBreak + 1;
    end = from;
  }
  return rowStart;
}

void LenderFile::CheckRowCount(const RowScan& scan) {
  if (scan.rowStarts.size() > static_cast<std::uint64_t>(kMostRows)) {
    throw BeyondLimit("The lender file has", kMostRows, "rows");
  }
}

void LenderFile::SettleLastRow() {
  // A line is taken in only when another line follows it, so the last line is a row of its own.
  const std::int32_t last = RowCount() - 1;
  const std::uint64_t start = scan_.rowStarts[last];
  const std::uint64_t lastLine = LastLineStart(start) - start;
  scan_.rowsToCheck.push_back(last);
  scan_.MarkIrregular(last);
  if (lastLine > 0) {
    scan_.rowStarts.push_back(start + lastLine);
    scan_.firstCellHashes.push_back(0);
    scan_.rowsToCheck.push_back(last + 1);
    scan_.MarkIrregular(last + 1);
  } else {
    scan_.widestRow = std::max(scan_.widestRow, scan_.lastRowFields);
  }
  scan_.lastRowFields = 0;
  CheckRowCount(scan_);
}

std::int64_t LenderFile::SplitRow(std::string_view text, std::uint64_t& firstCellHash) const {
  FieldSplitter splitter(text, delimiter_, !ansi_);
  RawField field;
  std::int64_t fields = 0;
  std::string scratch;
  while (splitter.Next(field)) {
    if (fields++ == 0) firstCellHash = CellHash(FieldUtf8(field, ansi_, scratch));
  }
  return fields;
}

void LenderFile::ScanOnce(RowWish& wish) {
  // Two parts side by side, when the text is large: the second part starts at a line start after
  // the middle, as if a row started there. Whether one does is known only once the first part has
  // been scanned up to it; when not, the second part's rows are dropped and the text is scanned
  // again on one core.
  constexpr std::uint64_t kWorthTwoParts = 32 << 20;
  // Text decoded as it is read is read in one part: the second would have to decode its way to
  // the middle.
  const std::uint64_t split = source_->Size() >= kWorthTwoParts && !source_->Decodes()
                                  ? LineStartAfter(source_->Size() / 2)
                                  : 0;
  PartScan whole;
  if (split > 0) {
    PartScan first, second;
    std::exception_ptr secondFailure;
    std::thread other([&] {
      try {
        ScanPart(split, UINT64_MAX, wish, 1, second);
      } catch (...) {
        secondFailure = std::current_exception();
      }
    });
    try {
      ScanPart(0, split, wish, 0, first);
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
  if (!whole.endsAtRowStart) ScanPart(0, UINT64_MAX, wish, 0, whole);
  source_->CheckUnchanged();  // a file written to while it was scanned has no one set of rows
  if (whole.rows > kMostRows) throw BeyondLimit("The lender file has", kMostRows, "rows");
  CheckWidestRow(whole.widest);
}

std::uint64_t LenderFile::LineStartAfter(std::uint64_t offset) const {
  constexpr std::size_t kLook = 1 << 16;
  ReadBuffer chunk;
  const std::string_view text =
      source_->Text(offset, std::min<std::uint64_t>(kLook, source_->Size() - offset), chunk);
  const std::size_t lineFeed = text.find('\n');
  return lineFeed == std::string_view::npos ? 0 : offset + lineFeed + 1;
}

void LenderFile::ScanPart(std::uint64_t begin, std::uint64_t end, RowWish& wish, int part,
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
    return source_->Text(start, end - start, reread);
  };
  // Rows the scanner left to this are split here, which gives their first cell's hash.
  auto splitAndCheck = [&](std::string_view raw) {
    const std::string_view text = RowFromRaw(raw, joined);
    std::uint64_t hash = 0;
    widest = std::max(widest, SplitRow(text, hash));
    if (hash != 0 && wish.Wants(hash)) wish.Take(part, text, false, hash);
  };
  auto check = [&](std::string_view raw, std::uint64_t hash, bool irregular) {
    if (irregular) return splitAndCheck(raw);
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
      const bool wants = !scan.IsIrregular(i) && hash != 0 && wish.Wants(hash);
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
      if (scan.IsIrregular(i)) {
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
  const TextStop stop =
      ScanText(begin, end, delimiter_, SIZE_MAX, utf8Marked_, scan, &eachPiece, textEnd);
  result.endsAtRowStart = stop == TextStop::RowStartAtLimit;
  if (stop == TextStop::InsideRowAtLimit) return;
  if (result.endsAtRowStart) {
    // The part's last row is followed by another.
    if (rows > 0) check(lastRaw(), last.hash, last.irregular);
  } else {
    if (rows == 0) throw FileIsEmpty();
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

void LenderFile::CheckRows() {
  std::sort(scan_.rowsToCheck.begin(), scan_.rowsToCheck.end());
  scan_.rowsToCheck.erase(std::unique(scan_.rowsToCheck.begin(), scan_.rowsToCheck.end()),
                          scan_.rowsToCheck.end());
  auto check = [this](std::int32_t row, std::string_view text) {
    scan_.widestRow = std::max(scan_.widestRow, SplitRow(text, scan_.firstCellHashes[row]));
  };
  // The first row is at hand from the delimiter's detection; it is not read again, as it may be
  // most of the file.
  std::span<const std::int32_t> rows(scan_.rowsToCheck);
  if (!rows.empty() && rows.front() == keptRow_) {
    check(keptRow_, kept_);
    rows = rows.subspan(1);
  }
  ForEachRow(rows, check);
  scan_.rowsToCheck.clear();
  scan_.rowsToCheck.shrink_to_fit();
}

void LenderFile::Scan(std::int32_t maxRows, std::int32_t ignoreRows) {
  std::uint64_t begin = 0;
  if (ignoreRows > 0) {
    // Rarely asked for, so simply: count the lines, then step over the ones to drop.
    RowScan lines;
    ScanRows(0, '\0', SIZE_MAX, false, lines);
    ReadBuffer scratch;
    const std::string_view text = source_->Text(0, textEnd_, scratch);
    std::size_t count = 0;
    for (std::size_t at = 0; at < text.size(); ++count) LineEnd(text, at, at);
    if (static_cast<std::size_t>(ignoreRows) < count) {
      std::size_t at = 0;
      for (std::int32_t i = 0; i < ignoreRows; ++i) LineEnd(text, at, at);
      begin = at;
    }
  }

  ScanAllRows(begin, FindDelimiter(begin), maxRows);
}

void LenderFile::ScanAllRows(std::uint64_t begin, bool wholeText, std::int32_t maxRows) {
  allRows_ = true;
  if (!wholeText || delimiter_ != ',') {
    scan_ = RowScan();
    ScanRows(begin, delimiter_, SIZE_MAX, utf8Marked_, scan_);
    source_->CheckUnchanged();  // a file written to while it was scanned has no one set of rows
    if (RowCount() == 0) throw FileIsEmpty();
    SettleLastRow();
  }
  if (maxRows > 0 && RowCount() > maxRows) KeepRows(maxRows);
  CheckRows();
  CheckWidestRow(scan_.widestRow);
}

bool LenderFile::FindDelimiter(std::uint64_t begin) {
  // Rows do not depend on the delimiter, so a first look finds the two rows it is detected from.
  // When they are all there is, or the first of them swallows the rest, that look reads the whole
  // text, and its rows are the file's if the delimiter is the one it assumed.
  const bool wholeText = !ScanRows(begin, ',', 3, utf8Marked_, scan_);
  if (wholeText) {
    if (RowCount() == 0) throw FileIsEmpty();
    SettleLastRow();
  }
  // The first row is read last, so that it is at hand for the header lookups to come.
  const std::string secondRow(RowCount() > 1 ? RowText(1) : std::string_view());
  delimiter_ = lookup::DetectDelimiter(RowText(0), secondRow);
  return wholeText;
}

void LenderFile::KeepRows(std::int32_t rows) {
  if (RowCount() > rows) textEnd_ = scan_.rowStarts[rows];
  scan_.rowStarts.resize(rows);
  scan_.firstCellHashes.resize(rows);
  // The widest of the rows that stay, and their first cells, split with the delimiter found.
  scan_.widestRow = 0;
  scan_.rowsToCheck.clear();
  for (std::int32_t row = 0; row < rows; ++row) {
    scan_.rowsToCheck.push_back(row);
    scan_.MarkIrregular(row);
  }
}

void LenderFile::CheckWidestRow(std::int64_t fields) {
  if (fields > kMostColumns) {
    throw BeyondLimit("A row of the lender file has", kMostColumns, "fields");
  }
}

void LenderFile::ScanFirstRow() {
  // A first look that read the whole text, as when the first row swallows the rest, found every
  // row: they are kept, as a load keeps them, rather than looked for once more.
  if (FindDelimiter(0)) return ScanAllRows(0, true, -1);
  KeepRows(1);
  CheckRows();
  CheckWidestRow(scan_.widestRow);
}

}  // namespace ostrivel::lookup
