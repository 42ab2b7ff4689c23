#include "lookup/parcel_search.h"

#include <bit>
#include <optional>
#include <string>

#include "lookup/amount.h"
#include "lookup/cell_hash.h"
#include "lookup/csv_fields.h"
#include "lookup/errors.h"
#include "lookup/limits.h"
#include "lookup/report_halves.h"
#include "lookup/report_text.h"
#include "lookup/utf_text.h"

namespace ostrivel::lookup {
namespace {

void Put(LargeVector<char>& texts, std::string_view text) {
  texts.insert(texts.end(), text.begin(), text.end());
}

}  // namespace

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
  if (parcel.utf8Length == 0) return Text(parcel);
  return {texts_.data() + parcel.start + parcel.length, parcel.utf8Length};
}

void ParcelSearch::Grow(std::size_t parcels) {
  // At least half free, so that a row whose first cell is no parcel number seldom probes twice.
  slots_.assign(2 * std::bit_ceil(std::max<std::size_t>(parcels, 32)), {0, 0});
  mask_ = slots_.size() - 1;
  for (std::uint32_t parcel = 0; parcel < parcels_.size(); ++parcel) {
    std::uint64_t at = parcels_[parcel].hash & mask_;
    while (slots_[at].parcel != 0) at = (at + 1) & mask_;
    slots_[at] = {TagOf(parcels_[parcel].hash), parcel + 1};
  }
}

void ParcelSearch::Add(std::string_view parcelNumber) {
  if (parcelNumber.size() > kMostCellBytes) {
    throw BeyondLimit("A parcel number has", kMostCellBytes, "bytes");
  }
  constexpr std::size_t kLookAhead = 8;
  parcelBytes_ += parcelNumber.size();
  const std::string utf8 = AnsiToUtf8(parcelNumber);
  const bool sameInUtf8 = utf8 == parcelNumber;
  const Parcel line{texts_.size(), static_cast<std::uint32_t>(parcelNumber.size()),
                    sameInUtf8 ? 0 : static_cast<std::uint32_t>(utf8.size()), CellHash(utf8)};
  Put(texts_, parcelNumber);
  if (!sameInUtf8) Put(texts_, utf8);
  Prefetch(line.hash);
  waiting_.push_back(line);
  if (waiting_.size() > kLookAhead) {
    Resolve(waiting_.front());
    waiting_.erase(waiting_.begin());
  }
}

void ParcelSearch::Resolve(const Parcel& line) {
  std::uint64_t at = line.hash & mask_;
  for (; slots_[at].parcel != 0; at = (at + 1) & mask_) {
    const Parcel& parcel = parcels_[slots_[at].parcel - 1];
    if (slots_[at].tag == TagOf(line.hash) && parcel.hash == line.hash &&
        Text(parcel) == Text(line)) {
      parcelOf_.push_back(slots_[at].parcel - 1);
      return;
    }
  }
  parcels_.push_back(line);
  parcelOf_.push_back(static_cast<std::uint32_t>(parcels_.size() - 1));
  slots_[at] = {TagOf(line.hash), static_cast<std::uint32_t>(parcels_.size())};
  if (2 * parcels_.size() > slots_.size()) Grow(2 * parcels_.size());
}

void ParcelSearch::Prefetch(std::uint64_t hash) const { __builtin_prefetch(&slots_[hash & mask_]); }

bool ParcelSearch::Wants(std::uint64_t hash) const {
  const std::uint32_t tag = TagOf(hash);
  for (std::uint64_t at = hash & mask_; slots_[at].parcel != 0; at = (at + 1) & mask_) {
    if (slots_[at].tag == tag) return true;
  }
  return false;
}

void ParcelSearch::Take(int part, std::string_view text, bool regular) {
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
  const std::uint64_t hash = CellHash(first);
  for (std::uint64_t at = hash & mask_; slots_[at].parcel != 0; at = (at + 1) & mask_) {
    const std::uint32_t parcel = slots_[at].parcel - 1;
    if (parcels_[parcel].hash != hash || Utf8Text(parcels_[parcel]) != first) continue;
    found.matches.push_back(
        {parcel, static_cast<std::uint32_t>(totalDue.size()), found.dues.size()});
    Put(found.dues, totalDue);
  }
}

void ParcelSearch::Forget(int part) {
  parts_[part].matches.clear();
  parts_[part].dues.clear();
}

void ParcelSearch::Scan(LenderFile& file, std::int64_t totalDueField) {
  for (const Parcel& line : waiting_) Resolve(line);
  waiting_.clear();
  file_ = &file;
  totalDueField_ = totalDueField;
  file.ScanOnce(*this);
  slots_ = {};  // the table of parcel numbers by hash served the scan only
  LargeVector<Match>& matches = parts_[0].matches;
  LargeVector<char>& dues = parts_[0].dues;
  for (Match match : parts_[1].matches) {
    match.dueStart += dues.size();
    matches.push_back(match);
  }
  dues.insert(dues.end(), parts_[1].dues.begin(), parts_[1].dues.end());
  Forget(1);

  // The matches by parcel number, each parcel number's in row order.
  firstMatch_.assign(parcels_.size() + 1, 0);
  for (const Match& match : matches) ++firstMatch_[match.parcel + 1];
  for (std::size_t parcel = 0; parcel < parcels_.size(); ++parcel) {
    firstMatch_[parcel + 1] += firstMatch_[parcel];
  }
  order_.resize(matches.size());
  LargeVector<std::uint32_t> next(firstMatch_.begin(), firstMatch_.end() - 1);
  for (std::size_t match = 0; match < matches.size(); ++match) {
    order_[next[matches[match].parcel]++] = static_cast<std::uint32_t>(match);
  }
}

double ParcelSearch::Report(ReportList& found, ReportList& notFound) {
  return ReportInHalves(
      parcelOf_.size(), 2 * (parcelBytes_ + 22 * parcelOf_.size()),
      [this](std::size_t from, std::size_t to, ReportPart& part) { ReportLines(from, to, part); },
      found, notFound);
}

void ParcelSearch::ReportLines(std::size_t from, std::size_t to, ReportPart& part) const {
  part.amounts.reserve(to - from);
  std::string line;
  for (std::size_t at = from; at < to; ++at) {
    const std::uint32_t parcel = parcelOf_[at];
    const std::string_view parcelNumber = Text(parcels_[parcel]);
    if (firstMatch_[parcel] == firstMatch_[parcel + 1]) {
      part.notFound.Append(parcelNumber);
      continue;
    }
    for (std::uint32_t i = firstMatch_[parcel]; i < firstMatch_[parcel + 1]; ++i) {
      const Match& match = parts_[0].matches[order_[i]];
      const std::string_view totalDue(parts_[0].dues.data() + match.dueStart, match.dueLength);
      part.amounts.push_back(AmountOf(totalDue));
      MakeFoundLine(line, parcelNumber, totalDue);
      part.found.Append(line);
    }
  }
}

}  // namespace ostrivel::lookup
