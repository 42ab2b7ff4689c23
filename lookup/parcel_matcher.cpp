/*
 * Looks up parcel numbers in the lender table by hash and writes each one to the found or the
 * not-found report. Add queues a number and finds candidate rows a few numbers behind; ReadRows
 * finishes the queue, then has the cells of the distinct candidate rows read in one request;
 * Report compares the texts and sums the amounts. They must run in that order, as Report works
 * only from the copies ReadRows leaves in cells_ and cellTexts_.
 */
#include "lookup/parcel_matcher.h"

#include <algorithm>

#include "lookup/amount.h"
#include "lookup/ansi_text.h"
#include "lookup/cell_hash.h"
#include "lookup/report_text.h"
#include "lookup/utf_text.h"

namespace ostrivel::lookup {
namespace {

// Lookups wait this many parcel numbers for their rows, so that the index slots they need are
// fetched into the cache meanwhile rather than one miss after another.
constexpr std::size_t kLookAhead = 8;

void Put(LargeVector<char>& texts, std::string_view text) {
  texts.insert(texts.end(), text.begin(), text.end());
}

}  // namespace

ParcelMatcher::ParcelMatcher(const LenderTable& table, std::int32_t totalDueColumn)
    : table_(table), totalDueColumn_(totalDueColumn), index_(table.FirstColumnHashes()) {}

// The view points into parcels_, so it holds only until the next Add, which may move the buffer.
std::string_view ParcelMatcher::Parcel(const Lookup& lookup) const {
  return std::string_view(parcels_.data() + lookup.parcelStart, lookup.parcelLength);
}

void ParcelMatcher::Add(std::string_view parcelNumber) {
  Lookup lookup{static_cast<std::uint32_t>(parcels_.size()),
                static_cast<std::uint32_t>(parcelNumber.size()), 0, 0,
                CellHash(AnsiToUtf8(parcelNumber))};
  Put(parcels_, parcelNumber);
  index_.Prefetch(lookup.hash);
  lookups_.push_back(lookup);
  // Without a "totaldue" column a match must fail at once, not some lines later.
  const std::size_t waiting = totalDueColumn_ < 0 ? 0 : kLookAhead;
  while (lookups_.size() - unresolved_ > waiting) FindCandidates(lookups_[unresolved_++]);
}

// Lookups are resolved one at a time, so the candidates of each stand side by side in candidates_
// and a start and a count describe them.
void ParcelMatcher::FindCandidates(Lookup& lookup) {
  lookup.firstCandidate = static_cast<std::uint32_t>(candidates_.size());
  index_.ForEachRow(lookup.hash, [&](std::int32_t row) {
    // Equal hashes do not prove equal texts: the texts are compared first, so that a mere
    // collision does not ask for the missing column.
    if (totalDueColumn_ < 0 && table_.Cells(0, row) == FromAnsi(Parcel(lookup))) {
      table_.Cells(totalDueColumn_, row);
    }
    candidates_.push_back(row);
  });
  lookup.candidates = static_cast<std::uint32_t>(candidates_.size()) - lookup.firstCandidate;
}

void ParcelMatcher::ReadRows() {
  while (unresolved_ < lookups_.size()) FindCandidates(lookups_[unresolved_++]);

  // The distinct rows in ascending order, and for each candidate where its row stands among them.
  LargeVector<std::uint64_t> order(candidates_.size());
  for (std::size_t i = 0; i < candidates_.size(); ++i) {
    // The row goes in the high half, the candidate's index in the low one. Candidates 7, 3, 7 sort
    // as (3,1), (7,0), (7,2), which makes rows_ 3, 7 and positions_ 1, 0, 1.
    order[i] = static_cast<std::uint64_t>(candidates_[i]) << 32 | i;
  }
  std::sort(order.begin(), order.end());
  positions_.resize(candidates_.size());
  for (std::uint64_t entry : order) {
    const auto row = static_cast<std::int32_t>(entry >> 32);
    if (rows_.empty() || rows_.back() != row) rows_.push_back(row);
    positions_[static_cast<std::uint32_t>(entry)] = static_cast<std::uint32_t>(rows_.size() - 1);
  }
  order = {};

  cells_.reserve(rows_.size());
  table_.ReadCells(
      rows_, 0, std::max(totalDueColumn_, 0),
      [this](std::int32_t, std::string_view first, std::string_view totalDue) {
        // Report finds these entries by position in rows_, so they must be added once a row, in
        // that order.
        RowCells cells{cellTexts_.size(), static_cast<std::uint32_t>(first.size()), 0, 0};
        Put(cellTexts_, first);
        cells.totalDueStart = cellTexts_.size();
        Put(cellTexts_, Utf8ToAnsi(totalDue));
        cells.totalDueLength = static_cast<std::uint32_t>(cellTexts_.size() - cells.totalDueStart);
        cells_.push_back(cells);
      });
}

double ParcelMatcher::Report(ReportList& found, ReportList& notFound) {
  const std::string_view texts(cellTexts_.data(), cellTexts_.size());
  std::string line;
  double total = 0;
  for (const Lookup& lookup : lookups_) {
    const std::string_view parcelNumber = Parcel(lookup);
    const std::string cellText = AnsiToUtf8(parcelNumber);
    bool matched = false;
    for (std::uint32_t i = 0; i < lookup.candidates; ++i) {
      const RowCells& cells = cells_[positions_[lookup.firstCandidate + i]];
      // Candidates share only the hash; the text decides here. A number listed twice is reported
      // twice and counts twice in the total.
      if (texts.substr(cells.firstStart, cells.firstLength) != cellText) continue;
      const std::string_view totalDue = texts.substr(cells.totalDueStart, cells.totalDueLength);
      total += AmountOf(totalDue);
      MakeFoundLine(line, parcelNumber, totalDue);
      found.Append(line);
      matched = true;
    }
    if (!matched) notFound.Append(parcelNumber);
  }
  return total;
}

}  // namespace ostrivel::lookup
