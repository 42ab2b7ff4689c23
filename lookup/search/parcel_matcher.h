#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "lookup/lender_file/lender_table.h"
#include "lookup/platform/large_vector.h"
#include "lookup/reports/report_list.h"
#include "lookup/search/parcel_index.h"
#include "lookup/search/report_halves.h"

namespace ostrivel::lookup {

// Looks parcel numbers up in the first column of the lender table, in three steps, so that the
// lender file is read once and in order however long the list: every parcel number is added as
// its line comes up and finds the rows whose first cell may hold it; then the cells of all those
// rows are read in one pass; then the found and not-found lines come out in the order of the
// lines and, within a line, of the rows, as a scan of the table line by line would give them.
//
// The run takes this way when the whole table is at hand anyway: when its columns are not simply
// the file's fields, or it lacks a "totaldue" column, whose first match fails at once.
class ParcelMatcher {
 public:
  // The table must not change while the matcher is in use. `lines` is how many parcel numbers
  // are likely to come.
  ParcelMatcher(const LenderTable& table, std::int32_t totalDueColumn, std::int32_t lines);

  // Adds a parcel number (8-bit text, not empty). Without a "totaldue" column, the first parcel
  // number that matches a row fails here with the table's error, as reading its amount would.
  void Add(std::string_view parcelNumber);

  // Reads the cells of every row that may match.
  void ReadRows();

  // Appends a found line for every matching row and a not-found line for every parcel number
  // that matched none; gives the sum of the amounts, added in that order.
  double Report(ReportList& found, ReportList& notFound);

 private:
  // Where a lookup's parcel number and candidates stand: anywhere in lists of any length. A parcel
  // number is at most kMostCellBytes long, and a lookup has at most one candidate a row.
  struct Lookup {
    std::uint64_t parcelStart;
    std::uint64_t firstCandidate;
    std::uint64_t hash;
    std::uint32_t parcelLength;
    std::uint32_t candidates;
  };
  // Where the first cell and the total-due text of one row stand, one after the other, in the
  // texts read. Each is at most kMostCellBytes long.
  struct RowCells {
    std::uint64_t start;
    std::uint32_t firstLength;
    std::uint32_t totalDueLength;
  };

  // Cells read for some of the rows, and the texts they stand in.
  struct CellsRead {
    LargeVector<RowCells> cells;
    LargeVector<char> texts;
  };

  void FindCandidates(Lookup& lookup);
  std::string_view Parcel(const Lookup& lookup) const;
  void Read(std::span<const std::int32_t> rows, CellsRead& read) const;
  void ReportLookups(std::size_t from, std::size_t to, ReportPart& part) const;

  const LenderTable& table_;
  const std::int32_t totalDueColumn_;
  const ParcelIndex index_;
  LargeVector<char> parcels_;  // the parcel numbers, one after the other
  LargeVector<Lookup> lookups_;
  std::size_t unresolved_ = 0;  // lookups from here on still have to find their rows
  LargeVector<std::int32_t> candidates_;
  LargeVector<std::uint32_t> positions_;  // where each candidate's row stands in rows_
  std::vector<std::int32_t> rows_;        // the distinct candidate rows, ascending
  CellsRead read_;  // by position in rows_: first cells (UTF-8) and total-due texts (8-bit)
};

}  // namespace ostrivel::lookup
