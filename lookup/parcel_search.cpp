/*
 * Finds the lender file's rows for a list of parcel numbers in one scan of the file, keeping the
 * numbers rather than the table in memory. Add stores the numbers and gathers the distinct ones in
 * an open-addressing hash table; Scan passes this object to the file, and Take records matches by
 * part; Scan then groups them by parcel number for Report. The calls must come in that order,
 * since Scan drops the hash table at its end. Texts are held as offsets into texts_, which may
 * move as it grows.
 */
#include "lookup/parcel_search.h"

#include <algorithm>
#include <bit>
#include <future>
#include <optional>

#include "lookup/amount.h"
#include "lookup/cell_hash.h"
#include "lookup/csv_fields.h"
#include "lookup/errors.h"
#include "lookup/limits.h"
#include "lookup/report_text.h"
#include "lookup/utf_text.h"

namespace ostrivel::lookup {
namespace {

// Below this many lines a second thread costs more than it saves.
constexpr std::size_t kLinesWorthAThread = 50000;

void Put(LargeVector<char>& texts, std::string_view text) {
  texts.insert(texts.end(), text.begin(), text.end());
}

char* WriteLine(char* to, std::string_view line) {
  to = std::copy(line.begin(), line.end(), to);
  *to++ = '\r';
  *to++ = '\n';
  return to;
}

}  // namespace

// The count is only an estimate that saves regrowth; zero or a negative one still gives a table of
// 64 slots.
ParcelSearch::ParcelSearch(std::int32_t lines) {
  const auto expected = static_cast<std::size_t>(std::max(lines, 0));
  parcelOf_.reserve(expected);
  parcels_.reserve(expected);
  texts_.reserve(expected * 32);  // pages count only once written
  Grow(expected);
}

std::string_view ParcelSearch::Text(const Parcel& parcel) const {
  return {texts_.data() + parcel.start, parcel.length};
}

std::string_view ParcelSearch::Utf8Text(const Parcel& parcel) const {
  // A length of 0 marks a parcel number in plain ASCII, whose 8-bit bytes are its UTF-8 too, so no
  // second copy is stored. Otherwise the UTF-8 copy follows directly after the 8-bit text.
  if (parcel.utf8Length == 0) return Text(parcel);
  return {texts_.data() + parcel.start + parcel.length, parcel.utf8Length};
}

std::string_view ParcelSearch::Utf8Text(const Slot& slot) const {
  return {texts_.data() + slot.utf8Start, slot.utf8Length};
}

// Rebuilds the table from parcels_, with a power of two as its size so that mask_ can wrap a
// probe. Room for 100 parcel numbers gives 2 * 128 = 256 slots.
void ParcelSearch::Grow(std::size_t parcels) {
  // At least half free, so that a row whose first cell is no parcel number seldom probes twice.
  slots_.assign(2 * std::bit_ceil(std::max<std::size_t>(parcels, 32)), {0, 0, 0, 0});
  mask_ = slots_.size() - 1;
  for (std::uint32_t parcel = 0; parcel < parcels_.size(); ++parcel) {
    const Parcel& entry = parcels_[parcel];
    std::uint64_t at = HomeOf(entry.hash);
    while (slots_[at].parcel != 0) at = (at + 1) & mask_;
    const std::string_view utf8 = Utf8Text(entry);
    // The index is stored plus one, as 0 marks an empty slot, where probes stop.
    slots_[at] = {static_cast<std::uint64_t>(utf8.data() - texts_.data()),
                  static_cast<std::uint32_t>(utf8.size()), TagOf(entry.hash), parcel + 1};
  }
}

void ParcelSearch::Add(std::string_view parcelNumber) {
  // Checked before anything is stored, so a refused number leaves the search as it was.
  if (parcelNumber.size() > kMostCellBytes) {
    throw BeyondLimit("A parcel number has", kMostCellBytes, "bytes");
  }
  Parcel line{texts_.size(), static_cast<std::uint32_t>(parcelNumber.size()), 0, 0};
  Put(texts_, parcelNumber);
  if (IsAscii(parcelNumber)) {
    line.hash = CellHash(parcelNumber);
  } else {
    const std::string utf8 = AnsiToUtf8(parcelNumber);
    line.utf8Length = static_cast<std::uint32_t>(utf8.size());
    line.hash = CellHash(utf8);
    Put(texts_, utf8);
  }
  FetchSlots(line.hash);
  // waiting_ is a ring: this place holds the line added kLookAhead calls earlier, whose slots have
  // had time to reach the cache. It must be resolved before the new line overwrites it. The first
  // kLookAhead lines find nothing to resolve.
  Parcel& waiting = waiting_[added_++ % kLookAhead];
  if (added_ > kLookAhead) Resolve(waiting);
  waiting = line;
}

// Appends one entry to parcelOf_ for the line, so lines must be resolved in list order. A repeated
// number gets the index of its first occurrence; its text stays in texts_ unused.
void ParcelSearch::Resolve(const Parcel& line) {
  // Two parcel numbers are the same in 8-bit text exactly when they are in UTF-8.
  const std::string_view utf8 = Utf8Text(line);
  std::uint64_t at = HomeOf(line.hash);
  for (; slots_[at].parcel != 0; at = (at + 1) & mask_) {
    if (slots_[at].tag == TagOf(line.hash) && Utf8Text(slots_[at]) == utf8) {
      parcelOf_.push_back(slots_[at].parcel - 1);
      return;
    }
  }
  parcels_.push_back(line);
  parcelOf_.push_back(static_cast<std::uint32_t>(parcels_.size() - 1));
  slots_[at] = {static_cast<std::uint64_t>(utf8.data() - texts_.data()),
                static_cast<std::uint32_t>(utf8.size()), TagOf(line.hash),
                static_cast<std::uint32_t>(parcels_.size())};
  // Grow refills the slots from parcels_, so the new entry must already be there. With 64 slots
  // the 33rd distinct number triggers it: Grow(66) makes 256 slots.
  if (2 * parcels_.size() > slots_.size()) Grow(2 * parcels_.size());
}

void ParcelSearch::Prefetch(std::uint64_t hash) const { FetchSlots(hash); }

// A cheap first test by tag alone: true may still be a collision, which Take settles by comparing
// texts, but false is certain. The text is fetched ahead for that comparison.
bool ParcelSearch::Wants(std::uint64_t hash) const {
  const std::uint32_t tag = TagOf(hash);
  for (std::uint64_t at = HomeOf(hash); slots_[at].parcel != 0; at = (at + 1) & mask_) {
    if (slots_[at].tag == tag) {
      __builtin_prefetch(texts_.data() + slots_[at].utf8Start);
      return true;
    }
  }
  return false;
}

// Writes only to the given part's matches, texts and scratch buffers and just reads the shared
// table, so different parts do not disturb one another. A field the row lacks counts as empty
// text.
void ParcelSearch::Take(int part, std::string_view text, bool regular, std::uint64_t hash) {
  PartMatches& found = parts_[part];
  std::optional<RawField> firstField, dueField;
  TwoFields(text, file_->Delimiter(), !file_->IsAnsi(), regular, 0, totalDueField_, firstField,
            dueField);
  const bool ansi = file_->IsAnsi();
  const std::string_view first = firstField ? FieldUtf8(*firstField, ansi, found.firstScratch) : "";
  const std::string totalDue =
      Utf8ToAnsi(dueField ? FieldUtf8(*dueField, ansi, found.dueScratch) : "");
  if (first.size() > kMostCellBytes || totalDue.size() > kMostCellBytes) {
    throw BeyondLimit("A cell of the lender file has", kMostCellBytes, "bytes");
  }
  for (std::uint64_t at = HomeOf(hash); slots_[at].parcel != 0; at = (at + 1) & mask_) {
    if (slots_[at].tag != TagOf(hash) || Utf8Text(slots_[at]) != first) continue;
    // The start is the size of dues before the text is appended, so this must precede the Put. An
    // offset is kept because dues may still move.
    found.matches.push_back({slots_[at].parcel - 1, static_cast<std::uint32_t>(totalDue.size()),
                             found.dues.size(), AmountOf(totalDue)});
    Put(found.dues, totalDue);
    return;  // the parcel numbers in the table are all different
  }
}

// Drops what a part has recorded, so that rows taken again for it are not reported twice.
void ParcelSearch::Forget(int part) {
  parts_[part].matches.clear();
  parts_[part].dues.clear();
}

void ParcelSearch::Scan(LenderFile& file, std::int64_t totalDueField) {
  // The last lines, at most kLookAhead, still wait in the ring; they are resolved oldest first to
  // keep parcelOf_ in list order.
  for (std::size_t line = added_ - std::min(added_, kLookAhead); line < added_; ++line) {
    Resolve(waiting_[line % kLookAhead]);
  }
  file_ = &file;
  totalDueField_ = totalDueField;
  file.ScanOnce(*this);
  slots_ = LargeVector<Slot>();  // the table of parcel numbers by hash served the scan only

  // The matches by parcel number, each parcel number's in row order: part 0's rows come first.
  firstFound_.assign(parcels_.size() + 1, 0);
  for (const PartMatches& part : parts_) {
    // Counts go one place further on, so that the running sum turns them into starts. For parcels
    // with 2, 0 and 1 matches, 0, 2, 0, 1 becomes 0, 2, 2, 3: parcel p owns found_ from entry p up
    // to entry p + 1, and equal neighbours mean no match.
    for (const Match& match : part.matches) ++firstFound_[match.parcel + 1];
  }
  for (std::size_t parcel = 0; parcel < parcels_.size(); ++parcel) {
    firstFound_[parcel + 1] += firstFound_[parcel];
  }
  found_.resize(firstFound_.back());
  // A moving copy of the starts, as firstFound_ itself must stay intact for the reports.
  LargeVector<std::uint32_t> next(firstFound_.begin(), firstFound_.end() - 1);
  for (PartMatches& part : parts_) {
    for (const Match& match : part.matches) {
      found_[next[match.parcel]++] = {part.dues.data() + match.dueStart, match.dueLength,
                                      match.amount};
    }
    part.matches = LargeVector<Match>();  // the dues stay: found_ points into them
  }
}

// Must count exactly what WriteLines writes, as the reports are sized by it; the 2 is the CR LF.
// An unmatched number of 5 bytes adds 7 to notFound.
void ParcelSearch::ReportBytes(std::size_t from, std::size_t to, std::size_t& found,
                               std::size_t& notFound) const {
  found = notFound = 0;
  for (std::size_t line = from; line < to; ++line) {
    const std::uint32_t parcel = parcelOf_[line];
    const std::size_t length = parcels_[parcel].length;
    if (firstFound_[parcel] == firstFound_[parcel + 1]) notFound += length + 2;
    for (std::uint32_t i = firstFound_[parcel]; i < firstFound_[parcel + 1]; ++i) {
      found += FoundLineBytes(length, found_[i].dueLength) + 2;
    }
  }
}

void ParcelSearch::WriteLines(std::size_t from, std::size_t to, char* found, char* notFound) const {
  // The total-due texts stand in row order, far from one another: each is fetched some lines
  // before it is written.
  constexpr std::size_t kAhead = 8;
  for (std::size_t line = from; line < to; ++line) {
    if (line + kAhead < to) {
      const std::uint32_t ahead = firstFound_[parcelOf_[line + kAhead]];
      // A number without matches may have its start at the very end of found_, where there is no
      // entry to read.
      if (ahead < found_.size()) __builtin_prefetch(found_[ahead].due);
    }
    const std::uint32_t parcel = parcelOf_[line];
    const std::string_view parcelNumber = Text(parcels_[parcel]);
    if (firstFound_[parcel] == firstFound_[parcel + 1]) {
      notFound = WriteLine(notFound, parcelNumber);
      continue;
    }
    for (std::uint32_t i = firstFound_[parcel]; i < firstFound_[parcel + 1]; ++i) {
      found = WriteFoundLine(found, parcelNumber, {found_[i].due, found_[i].dueLength});
      *found++ = '\r';
      *found++ = '\n';
    }
  }
}

double ParcelSearch::Report(ReportList& found, ReportList& notFound) {
  // Both halves of the list are written side by side, each into its own place in the reports.
  const std::size_t lines = parcelOf_.size();
  // A short list goes wholly to the first half; the second is then empty and its deferred task
  // runs at get() without writing.
  const std::size_t half = lines < kLinesWorthAThread ? lines : lines / 2;
  std::size_t firstFound, firstNotFound, secondFound, secondNotFound;
  ReportBytes(0, half, firstFound, firstNotFound);
  ReportBytes(half, lines, secondFound, secondNotFound);
  // Both reports get their full size before any writing starts, so neither thread's target moves.
  char* const foundAt = found.Extend(firstFound + secondFound);
  char* const notFoundAt = notFound.Extend(firstNotFound + secondNotFound);
  auto second = std::async(half < lines ? std::launch::async : std::launch::deferred, [&] {
    WriteLines(half, lines, foundAt + firstFound, notFoundAt + firstNotFound);
  });
  WriteLines(0, half, foundAt, notFoundAt);
  second.get();

  double total = 0;
  // Summed in list order on one thread, so the rounding does not depend on how the lines were
  // split. A repeated line adds its amounts again.
  for (const std::uint32_t parcel : parcelOf_) {
    for (std::uint32_t i = firstFound_[parcel]; i < firstFound_[parcel + 1]; ++i) {
      total += found_[i].amount;
    }
  }
  return total;
}

}  // namespace ostrivel::lookup
