// Looking every parcel number of the list up in one scan of the lender file.

#include "lookup/search/parcel_search.h"

#include <algorithm>
#include <bit>
#include <future>
#include <optional>

#include "lookup/errors/errors.h"
#include "lookup/errors/limits.h"
#include "lookup/lender_file/cell_hash.h"
#include "lookup/lender_file/csv_fields.h"
#include "lookup/reports/amount.h"
#include "lookup/reports/report_text.h"
#include "lookup/text/utf_text.h"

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

ParcelSearch::ParcelSearch(std::int32_t lines) {
  const auto expected = static_cast<std::size_t>(std::max(lines, 0));
  parcelOf_.reserve(expected);
  parcels_.reserve(expected);
  texts_.reserve(expected * 32);  // pages count only once written
  Grow(expected);
}

ParcelSearch::~ParcelSearch() {
  if (takingIn_.valid()) takingIn_.wait();
}

std::string_view ParcelSearch::Text(const Parcel& parcel) const {
  return {texts_.data() + parcel.start, parcel.length};
}

std::string_view ParcelSearch::Utf8Text(const Parcel& parcel) const {
  if (parcel.utf8Length == 0) return Text(parcel);
  return {texts_.data() + parcel.start + parcel.length, parcel.utf8Length};
}

void ParcelSearch::Grow(std::size_t parcels) {
  // At least half free, so that a row whose first cell is no parcel number seldom probes twice.
  const std::size_t slots = 2 * std::bit_ceil(std::max<std::size_t>(parcels, 32));
  tags_.assign(slots, 0);
  slotParcels_.assign(slots, 0);
  mask_ = slots - 1;
  for (std::uint32_t parcel = 0; parcel < parcels_.size(); ++parcel) {
    const std::uint64_t hash = CellHash(Utf8Text(parcels_[parcel]));
    std::uint64_t at = HomeOf(hash);
    while (tags_[at] != 0) at = (at + 1) & mask_;
    tags_[at] = TagOf(hash);
    slotParcels_[at] = parcel;
  }
}

std::optional<std::uint32_t> ParcelSearch::Find(std::uint64_t hash, std::string_view utf8,
                                                std::uint64_t& freeSlot) const {
  std::uint64_t at = HomeOf(hash);
  for (; tags_[at] != 0; at = (at + 1) & mask_) {
    if (tags_[at] == TagOf(hash) && Utf8Text(parcels_[slotParcels_[at]]) == utf8) {
      return slotParcels_[at];
    }
  }
  freeSlot = at;
  return std::nullopt;
}

void ParcelSearch::Add(std::string_view parcelNumber) {
  if (parcelNumber.size() > kMostCellBytes) {
    throw BeyondLimit("A parcel number has", kMostCellBytes, "bytes");
  }
  filling_.texts.append(parcelNumber);
  filling_.ends.push_back(filling_.texts.size());
  if (filling_.ends.size() < kBatchLines) return;
  // The batch before this one is taken in first: batches are taken in in order, one at a time.
  if (takingIn_.valid()) takingIn_.get();
  std::swap(filling_, handedOver_);
  filling_.texts.clear();
  filling_.ends.clear();
  takingIn_ = std::async(std::launch::async, [this] { TakeIn(handedOver_); });
}

void ParcelSearch::TakeIn(const LineBatch& batch) {
  std::size_t start = 0;
  for (const std::size_t end : batch.ends) {
    const std::string_view parcelNumber(batch.texts.data() + start, end - start);
    start = end;
    Parcel line{texts_.size(), static_cast<std::uint32_t>(parcelNumber.size()), 0};
    std::uint64_t hash;
    Put(texts_, parcelNumber);
    if (IsAscii(parcelNumber)) {
      hash = CellHash(parcelNumber);
    } else {
      const std::string utf8 = AnsiToUtf8(parcelNumber);
      line.utf8Length = static_cast<std::uint32_t>(utf8.size());
      hash = CellHash(utf8);
      Put(texts_, utf8);
    }
    FetchSlots(hash);
    auto& waiting = waiting_[added_++ % kLookAhead];
    if (added_ > kLookAhead) Resolve(waiting.first, waiting.second);
    waiting = {line, hash};
  }
}

void ParcelSearch::Resolve(const Parcel& line, std::uint64_t hash) {
  // Two parcel numbers are the same in 8-bit text exactly when they are in UTF-8.
  std::uint64_t freeSlot = 0;
  if (const auto parcel = Find(hash, Utf8Text(line), freeSlot)) {
    parcelOf_.push_back(*parcel);
    return;
  }
  const auto parcel = static_cast<std::uint32_t>(parcels_.size());
  parcels_.push_back(line);
  parcelOf_.push_back(parcel);
  tags_[freeSlot] = TagOf(hash);
  slotParcels_[freeSlot] = parcel;
  if (2 * parcels_.size() > tags_.size()) Grow(2 * parcels_.size());
}

void ParcelSearch::Prefetch(std::uint64_t hash) const { __builtin_prefetch(&tags_[HomeOf(hash)]); }

bool ParcelSearch::Wants(std::uint64_t hash) const {
  for (std::uint64_t at = HomeOf(hash); tags_[at] != 0; at = (at + 1) & mask_) {
    if (tags_[at] == TagOf(hash)) return true;
  }
  return false;
}

void ParcelSearch::Take(int part, std::string_view text, bool regular, std::uint64_t hash) {
  // Rows wait in batches for the parcel numbers they may be: the table and the texts a row is
  // compared with are far apart in memory, and a batch fetches them ahead.
  constexpr std::size_t kBatch = 256;
  PartMatches& found = parts_[part];
  std::optional<RawField> firstField, dueField;
  TwoFields(text, file_->Delimiter(), !file_->IsAnsi(), regular, keyField_, totalDueField_,
            firstField, dueField);
  const bool ansi = file_->IsAnsi();
  const std::string_view first = firstField ? FieldUtf8(*firstField, ansi, found.firstScratch) : "";
  const std::string totalDue =
      Utf8ToAnsi(dueField ? FieldUtf8(*dueField, ansi, found.dueScratch) : "");
  if (first.size() > kMostCellBytes || totalDue.size() > kMostCellBytes) {
    throw BeyondLimit("A cell of the lender file has", kMostCellBytes, "bytes");
  }
  const AmountReading amount = ReadAmount(totalDue);
  found.matches.push_back({hash, amount.amount, found.texts.size(),
                           static_cast<std::uint32_t>(first.size()),
                           static_cast<std::uint32_t>(totalDue.size()), 0, amount.whole});
  Put(found.texts, first);
  Put(found.texts, totalDue);
  if (found.matches.size() - found.settled >= kBatch) Settle(found);
}

void ParcelSearch::Settle(PartMatches& part) const {
  // Row i's slots are fetched, row i - kStep's parcel numbers, row i - 2 kStep's texts, and row
  // i - 3 kStep is settled.
  constexpr std::size_t kStep = 8;
  LargeVector<Match>& matches = part.matches;
  const std::size_t from = part.settled;
  const std::size_t end = matches.size();
  std::size_t kept = from;
  for (std::size_t i = from; i < end + 3 * kStep; ++i) {
    if (i < end) FetchSlots(matches[i].hash);
    if (i >= from + kStep && i - kStep < end) FetchParcels(matches[i - kStep].hash);
    if (i >= from + 2 * kStep && i - 2 * kStep < end) FetchTexts(matches[i - 2 * kStep].hash);
    if (i < from + 3 * kStep || i - 3 * kStep >= end) continue;
    Match match = matches[i - 3 * kStep];
    std::uint64_t freeSlot = 0;
    const std::string_view first(part.texts.data() + match.textStart, match.firstLength);
    const auto parcel = Find(match.hash, first, freeSlot);
    if (!parcel) {
      NoteKey(part, first);
      continue;
    }
    match.parcel = *parcel;
    matches[kept++] = match;
  }
  matches.resize(kept);
  part.settled = kept;
}

void ParcelSearch::Forget(int part) {
  parts_[part].matches.clear();
  parts_[part].texts.clear();
  parts_[part].settled = 0;
  parts_[part].nearKeys.clear();
  parts_[part].nearTexts.clear();
  parts_[part].keysPassed = 0;
}

std::uint64_t ParcelSearch::PrintHash(std::uint32_t parcel, std::string& print) const {
  print.clear();
  AppendAnsiFingerprint(Text(parcels_[parcel]), print);
  return print.empty() ? 0 : CellHash(print);
}

void ParcelSearch::FilterPrints() {
  // The filter's words are far apart: each is fetched some numbers before it is written.
  constexpr std::size_t kAhead = 16;
  std::array<std::uint64_t, kAhead> ahead{};
  prints_.Reset(parcels_.size());
  anyPrint_ = false;
  std::string print;
  for (std::uint32_t parcel = 0; parcel < parcels_.size() + kAhead; ++parcel) {
    std::uint64_t& hash = ahead[parcel % kAhead];
    if (hash != 0) prints_.Add(hash);
    hash = parcel < parcels_.size() ? PrintHash(parcel, print) : 0;
    if (hash != 0) prints_.Prefetch(hash);
    anyPrint_ = anyPrint_ || hash != 0;
  }
}

void ParcelSearch::Passed(int part, std::string_view text, bool plainKey) {
  if (!anyPrint_) return;
  PartMatches& passed = parts_[part];
  if (!plainKey) {
    std::optional<RawField> keyField, none;
    TwoFields(text, file_->Delimiter(), !file_->IsAnsi(), false, keyField_, -1, keyField, none);
    if (keyField) NoteKey(passed, FieldUtf8(*keyField, file_->IsAnsi(), passed.keyScratch));
    return;
  }
  // Most keys are short and ASCII: their fingerprint is taken on the stack, in one pass.
  char print[64];
  std::size_t keyLength = 0;
  const std::size_t length = keyPrints_.Take(text, print, sizeof print, keyLength);
  if (length == KeyFingerprinter::kSlow) {
    return NoteKey(passed, text.substr(0, keyPrints_.KeyLength(text)));
  }
  if (length > 0) WaitForFilter(passed, text, keyLength, CellHash({print, length}));
}

void ParcelSearch::NoteKey(PartMatches& part, std::string_view key) const {
  part.printScratch.clear();
  if (!AppendUtf8Fingerprint(key, part.printScratch) || part.printScratch.empty()) return;
  WaitForFilter(part, key, key.size(), CellHash(part.printScratch));
}

void ParcelSearch::Keep(PartMatches& part, std::string_view key) const {
  part.nearKeys.push_back({part.nearTexts.size(), static_cast<std::uint32_t>(key.size())});
  part.nearTexts.append(key);
}

void ParcelSearch::SettleWaitingKeys(PartMatches& part) const {
  const std::size_t passed = part.keysPassed;
  for (std::size_t i = passed - std::min(passed, kWaitingKeys); i < passed; ++i) {
    const WaitingKey& waiting = part.waitingKeys[i % kWaitingKeys];
    KeepIfNear(part, {waiting.key, waiting.length}, waiting.printHash);
  }
  part.keysPassed = 0;
}

void ParcelSearch::Scan(LenderFile& file, std::int64_t keyField, std::int64_t totalDueField) {
  if (takingIn_.valid()) takingIn_.get();
  TakeIn(filling_);
  filling_ = LineBatch();
  for (std::size_t line = added_ - std::min(added_, kLookAhead); line < added_; ++line) {
    const auto& [waiting, hash] = waiting_[line % kLookAhead];
    Resolve(waiting, hash);
  }
  file_ = &file;
  keyField_ = keyField;
  totalDueField_ = totalDueField;
  keyPrints_ = KeyFingerprinter(file.Delimiter());
  FilterPrints();
  // Room for as many matches as lines in each part, a guess that saves copying the matches as
  // they grow; pages count only once written.
  for (PartMatches& part : parts_) {
    part.matches.reserve(parcelOf_.size());
    part.texts.reserve(24 * parcelOf_.size());
  }
  file.ScanOnce(*this, keyField);
  for (PartMatches& part : parts_) {
    Settle(part);
    SettleWaitingKeys(part);
  }
  // The table of parcel numbers by hash and the filter of their fingerprints served the scan only.
  prints_ = PrintFilter();
  tags_ = LargeVector<std::uint16_t>();
  slotParcels_ = LargeVector<std::uint32_t>();

  // The matches by parcel number, each parcel number's in row order: part 0's rows come first.
  // firstFound_[parcel + 1] counts the parcel number's matches, then, summed up, is where those
  // of the next one start; while found_ is filled, firstFound_[parcel] is where the next match of
  // the parcel number goes, which leaves it where those of the next one start.
  firstFound_.assign(parcels_.size() + 1, 0);
  for (const PartMatches& part : parts_) {
    for (const Match& match : part.matches) ++firstFound_[match.parcel + 1];
  }
  for (std::size_t parcel = 0; parcel < parcels_.size(); ++parcel) {
    firstFound_[parcel + 1] += firstFound_[parcel];
  }
  found_.resize(firstFound_.back());
  for (PartMatches& part : parts_) {
    for (const Match& match : part.matches) {
      found_[firstFound_[match.parcel]++] = {
          part.texts.data() + match.textStart + match.firstLength, match.dueLength,
          match.wholeAmount, match.amount};
    }
    part.matches = LargeVector<Match>();  // the texts stay: found_ points into them
  }
  std::shift_right(firstFound_.begin(), firstFound_.end(), 1);
  firstFound_[0] = 0;
}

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

ParcelSearch::Totals ParcelSearch::Report(ReportList& found, ReportList& notFound,
                                          PartlyReadAmounts& partlyRead) {
  // Both halves of the list are written side by side, each into its own place in the reports.
  const std::size_t lines = parcelOf_.size();
  const std::size_t half = lines < kLinesWorthAThread ? lines : lines / 2;
  std::size_t firstFound, firstNotFound, secondFound, secondNotFound;
  ReportBytes(0, half, firstFound, firstNotFound);
  ReportBytes(half, lines, secondFound, secondNotFound);
  char* const foundAt = found.Extend(firstFound + secondFound);
  char* const notFoundAt = notFound.Extend(firstNotFound + secondNotFound);
  auto second = std::async(half < lines ? std::launch::async : std::launch::deferred, [&] {
    WriteLines(half, lines, foundAt + firstFound, notFoundAt + firstNotFound);
  });
  WriteLines(0, half, foundAt, notFoundAt);
  second.get();

  Totals totals;
  for (const std::uint32_t parcel : parcelOf_) {
    const std::uint32_t rows = firstFound_[parcel + 1] - firstFound_[parcel];
    totals.foundLines += rows;
    if (rows == 0) ++totals.notFoundLines;
    if (rows > 0) ++totals.foundNumbers;
    for (std::uint32_t i = firstFound_[parcel]; i < firstFound_[parcel + 1]; ++i) {
      const FoundRow& row = found_[i];
      totals.total += row.amount;
      if (!row.wholeAmount) {
        partlyRead.Note(Text(parcels_[parcel]), {row.due, row.dueLength}, row.amount);
      }
    }
  }
  return totals;
}

ListFacts ParcelSearch::Facts() const {
  ListFacts facts;
  facts.numbers = parcels_.size();
  // Parcel numbers are made in the order of their first lines, so a line is a number's first
  // exactly when its number is the next one made; the other lines repeat one.
  std::vector<std::uint32_t> repeats;
  std::uint32_t made = 0;
  for (const std::uint32_t parcel : parcelOf_) {
    if (parcel == made) {
      ++made;
    } else {
      repeats.push_back(parcel);
    }
  }
  std::sort(repeats.begin(), repeats.end());
  for (auto repeat = repeats.begin(); repeat != repeats.end();) {
    const std::uint32_t parcel = *repeat;
    const auto next =
        std::find_if(repeat, repeats.end(), [&](auto other) { return other != parcel; });
    const auto times = static_cast<std::uint64_t>(next - repeat) + 1;
    repeat = next;
    // Each time after the first, the number's rows are counted again.
    double amount = 0;
    for (std::uint32_t i = firstFound_[parcel]; i < firstFound_[parcel + 1]; ++i) {
      amount += found_[i].amount;
    }
    const double added = static_cast<double>(times - 1) * amount;
    ++facts.repeatedNumbers;
    facts.repeatsAdd += added;
    if (facts.firstRepeats.size() < ListFacts::kKept) {
      facts.firstRepeats.push_back({std::string(Text(parcels_[parcel])), times, added});
    }
  }
  std::vector<std::uint32_t> notFound;
  for (std::uint32_t parcel = 0; parcel < parcels_.size(); ++parcel) {
    if (facts.firstNumbers.size() < ListFacts::kKept) {
      facts.firstNumbers.emplace_back(Text(parcels_[parcel]));
    }
    if (firstFound_[parcel] == firstFound_[parcel + 1]) notFound.push_back(parcel);
  }
  facts.foundNumbers = parcels_.size() - notFound.size();
  if (!notFound.empty()) FindNearMatches(notFound, facts);
  return facts;
}

void ParcelSearch::FindNearMatches(const std::vector<std::uint32_t>& notFound,
                                   ListFacts& facts) const {
  // The not-found numbers' fingerprints, by their hash, and the key each number matches.
  struct Print {
    std::uint64_t hash;
    std::uint32_t parcel;
  };
  std::vector<Print> prints;
  std::string print;
  for (const std::uint32_t parcel : notFound) {
    if (const std::uint64_t hash = PrintHash(parcel, print)) prints.push_back({hash, parcel});
  }
  if (prints.empty()) return;
  std::sort(prints.begin(), prints.end(),
            [](const Print& a, const Print& b) { return a.hash < b.hash; });
  PrintFilter filter;
  filter.Reset(prints.size());
  for (const Print& print : prints) filter.Add(print.hash);
  // Of each fingerprint, the key it matched, if any: an index into matchedKeys.
  std::vector<std::int32_t> keyOf(prints.size(), -1);
  std::vector<std::string> matchedKeys;

  // Gives the key to the not-found numbers of the fingerprint that have no near match yet.
  std::string numberPrint;
  const auto offer = [&](std::string_view print, std::uint64_t hash, const auto& key) {
    auto it = std::lower_bound(prints.begin(), prints.end(), hash,
                               [](const Print& a, std::uint64_t h) { return a.hash < h; });
    for (; it != prints.end() && it->hash == hash; ++it) {
      std::int32_t& matched = keyOf[static_cast<std::size_t>(it - prints.begin())];
      if (matched >= 0) continue;
      numberPrint.clear();
      AppendAnsiFingerprint(Text(parcels_[it->parcel]), numberPrint);
      if (numberPrint != print) continue;
      matched = static_cast<std::int32_t>(matchedKeys.size());
      matchedKeys.push_back(key());
    }
  };
  // Keys that no number names exactly come first, then those of the found numbers, whose rows have
  // them as their keys.
  for (const PartMatches& part : parts_) {
    for (const NearKey& near : part.nearKeys) {
      const std::string_view key(part.nearTexts.data() + near.textStart, near.length);
      print.clear();
      if (!AppendUtf8Fingerprint(key, print)) continue;
      const std::uint64_t hash = CellHash(print);
      if (filter.MayHold(hash)) offer(print, hash, [&] { return std::string(key); });
    }
  }
  for (std::uint32_t parcel = 0; parcel < parcels_.size(); ++parcel) {
    if (firstFound_[parcel] == firstFound_[parcel + 1]) continue;
    const std::uint64_t hash = PrintHash(parcel, print);
    if (hash == 0 || !filter.MayHold(hash)) continue;
    offer(print, hash, [&] { return std::string(Utf8Text(parcels_[parcel])); });
  }

  std::vector<std::pair<std::uint32_t, std::string>> matches;
  for (std::size_t i = 0; i < prints.size(); ++i) {
    if (keyOf[i] >= 0) matches.emplace_back(prints[i].parcel, std::move(matchedKeys[keyOf[i]]));
  }
  std::sort(matches.begin(), matches.end(),
            [](const auto& a, const auto& b) { return a.first < b.first; });
  facts.nearMatches = matches.size();
  for (std::size_t i = 0; i < std::min(matches.size(), ListFacts::kKept); ++i) {
    facts.firstNearMatches.push_back(
        {std::string(Text(parcels_[matches[i].first])), std::move(matches[i].second)});
  }
}

}  // namespace ostrivel::lookup
