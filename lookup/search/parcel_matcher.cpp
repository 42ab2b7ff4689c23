#include "lookup/search/parcel_matcher.h"

#include <algorithm>
#include <bit>
#include <future>

#include "lookup/errors/limits.h"
#include "lookup/lender_file/cell_hash.h"
#include "lookup/reports/amount.h"
#include "lookup/reports/report_text.h"
#include "lookup/search/report_halves.h"
#include "lookup/text/ansi_text.h"
#include "lookup/text/utf_text.h"

namespace ostrivel::lookup {
namespace {

// Lookups wait this many parcel numbers for their rows, so that the index slots they need are
// fetched into the cache meanwhile rather than one miss after another.
constexpr std::size_t kLookAhead = 8;

// Below this many rows or lookups a second thread costs more than it saves.
constexpr std::size_t kWorthAThread = 50000;

void Put(LargeVector<char>& texts, std::string_view text) {
  texts.insert(texts.end(), text.begin(), text.end());
}

}  // namespace

ParcelMatcher::ParcelMatcher(const LenderTable& table, std::int32_t totalDueColumn,
                             std::int32_t lines)
    : table_(table), totalDueColumn_(totalDueColumn), index_(table.FirstColumnHashes()) {
  lookups_.reserve(std::max(lines, 0));
  parcels_.reserve(static_cast<std::size_t>(std::max(lines, 0)) * 16);
}

std::string_view ParcelMatcher::Parcel(const Lookup& lookup) const {
  return std::string_view(parcels_.data() + lookup.parcelStart, lookup.parcelLength);
}

void ParcelMatcher::Add(std::string_view parcelNumber) {
  if (parcelNumber.size() > kMostCellBytes) {
    throw BeyondLimit("A parcel number has", kMostCellBytes, "bytes");
  }
  Lookup lookup{parcels_.size(), 0, CellHash(AnsiToUtf8(parcelNumber)),
                static_cast<std::uint32_t>(parcelNumber.size()), 0};
  Put(parcels_, parcelNumber);
  index_.Prefetch(lookup.hash);
  lookups_.push_back(lookup);
  // Without a "totaldue" column a match must fail at once, not some lines later.
  const std::size_t waiting = totalDueColumn_ < 0 ? 0 : kLookAhead;
  while (lookups_.size() - unresolved_ > waiting) FindCandidates(lookups_[unresolved_++]);
}

void ParcelMatcher::FindCandidates(Lookup& lookup) {
  lookup.firstCandidate = candidates_.size();
  index_.ForEachRow(lookup.hash, [&](std::int32_t row) {
    if (totalDueColumn_ < 0 && table_.Cells(0, row) == FromAnsi(Parcel(lookup))) {
      table_.Cells(totalDueColumn_, row);
    }
    candidates_.push_back(row);
  });
  lookup.candidates = static_cast<std::uint32_t>(candidates_.size() - lookup.firstCandidate);
}

void ParcelMatcher::ReadRows() {
  while (unresolved_ < lookups_.size()) FindCandidates(lookups_[unresolved_++]);

  // The distinct rows in ascending order, and for each candidate where its row stands among them:
  // a bit for every row that is a candidate, and the count of such rows before each word of bits.
  const std::size_t words = (static_cast<std::size_t>(table_.RowCount()) + 63) / 64;
  LargeVector<std::uint64_t> isCandidate(words, 0);
  for (std::int32_t row : candidates_) isCandidate[row / 64] |= std::uint64_t{1} << (row % 64);
  LargeVector<std::uint32_t> rowsBefore(words);
  for (std::size_t word = 0; word < words; ++word) {
    rowsBefore[word] = static_cast<std::uint32_t>(rows_.size());
    for (std::uint64_t bits = isCandidate[word]; bits != 0; bits &= bits - 1) {
      rows_.push_back(static_cast<std::int32_t>(word * 64 + std::countr_zero(bits)));
    }
  }
  positions_.resize(candidates_.size());
  for (std::size_t i = 0; i < candidates_.size(); ++i) {
    const std::int32_t row = candidates_[i];
    const std::uint64_t below = (std::uint64_t{1} << (row % 64)) - 1;
    positions_[i] = rowsBefore[row / 64] +
                    static_cast<std::uint32_t>(std::popcount(isCandidate[row / 64] & below));
  }

  // The two halves of the rows are read side by side, on both cores, when there are many.
  const std::span<const std::int32_t> rows(rows_);
  if (rows.size() < kWorthAThread) return Read(rows, read_);
  const std::size_t half = rows.size() / 2;
  CellsRead second;
  auto reading = std::async(std::launch::async, [&] { Read(rows.subspan(half), second); });
  Read(rows.first(half), read_);
  reading.get();
  const std::uint64_t shift = read_.texts.size();
  read_.texts.insert(read_.texts.end(), second.texts.begin(), second.texts.end());
  for (RowCells cells : second.cells) {
    cells.start += shift;
    read_.cells.push_back(cells);
  }
}

void ParcelMatcher::Read(std::span<const std::int32_t> rows, CellsRead& read) const {
  read.cells.reserve(rows.size());
  table_.ReadCells(
      rows, 0, std::max(totalDueColumn_, 0),
      [&read](std::int32_t, std::string_view first, std::string_view totalDueUtf8) {
        const std::string totalDue = Utf8ToAnsi(totalDueUtf8);
        if (first.size() > kMostCellBytes || totalDue.size() > kMostCellBytes) {
          throw BeyondLimit("A cell of the lender file has", kMostCellBytes, "bytes");
        }
        read.cells.push_back({read.texts.size(), static_cast<std::uint32_t>(first.size()),
                              static_cast<std::uint32_t>(totalDue.size())});
        Put(read.texts, first);
        Put(read.texts, totalDue);
      });
}

double ParcelMatcher::Report(ReportList& found, ReportList& notFound) {
  return ReportInHalves(
      lookups_.size(), 2 * (parcels_.size() + 22 * lookups_.size()),
      [this](std::size_t from, std::size_t to, ReportPart& part) { ReportLookups(from, to, part); },
      found, notFound);
}

void ParcelMatcher::ReportLookups(std::size_t from, std::size_t to, ReportPart& part) const {
  // Room for what the lines most likely take: a found line is the parcel number and at least 20
  // more bytes, and most parcel numbers match once.
  std::size_t parcelBytes = 0;
  for (std::size_t at = from; at < to; ++at) parcelBytes += lookups_[at].parcelLength + 2;
  part.found.Reserve(parcelBytes + 20 * (to - from));
  part.amounts.reserve(to - from);
  std::string line;
  for (std::size_t at = from; at < to; ++at) {
    const Lookup& lookup = lookups_[at];
    const std::string_view parcelNumber = Parcel(lookup);
    const std::string cellText = AnsiToUtf8(parcelNumber);
    bool matched = false;
    for (std::uint32_t i = 0; i < lookup.candidates; ++i) {
      const RowCells& cells = read_.cells[positions_[lookup.firstCandidate + i]];
      const std::string_view texts(read_.texts.data() + cells.start,
                                   std::size_t{cells.firstLength} + cells.totalDueLength);
      if (texts.substr(0, cells.firstLength) != cellText) continue;
      const std::string_view totalDue = texts.substr(cells.firstLength);
      part.amounts.push_back(AmountOf(totalDue));
      MakeFoundLine(line, parcelNumber, totalDue);
      part.found.Append(line);
      matched = true;
    }
    if (!matched) part.notFound.Append(parcelNumber);
  }
}

}  // namespace ostrivel::lookup
