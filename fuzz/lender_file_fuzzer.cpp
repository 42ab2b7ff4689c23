// Any bytes as a lender file, through two runs of one window: each loads the file into the lender
// table, removes the columns from "owner" on, looks up a few parcel numbers taken from the file's
// first column, and clears the table. After every step the table is checked against a plain
// reading of the rules, and the lookup against a plain scan of every row.

#include <cmath>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "fuzz/memory_file.h"
#include "fuzz/plain_lender_table.h"
#include "fuzz/plain_text.h"
#include "fuzz/require.h"
#include "lookup/errors/errors.h"
#include "lookup/lender_file/lender_table.h"
#include "lookup/reports/amount.h"
#include "lookup/reports/report_list.h"
#include "lookup/reports/report_text.h"
#include "lookup/search/parcel_matcher.h"
#include "lookup/text/ansi_text.h"
#include "lookup/text/utf_text.h"

namespace {

using namespace ostrivel;
using fuzz::PlainLenderTable;
using fuzz::Require;

// Cells are compared up to this column: each cell read splits its row again, so a row of thousands
// of fields would cost the square of that, while its further fields take the same paths.
constexpr std::int32_t kColumnsCompared = 64;

std::string Where(std::int32_t col, std::int32_t row) {
  return "column " + std::to_string(col) + ", row " + std::to_string(row);
}

void CheckSameTable(const lookup::LenderTable& table, const PlainLenderTable& plain,
                    const char* step) {
  Require(table.RowCount() == plain.RowCount(), [&] {
    return std::string(step) + ": RowCount " + std::to_string(table.RowCount()) + ", not " +
           std::to_string(plain.RowCount());
  });
  Require(table.ColCount() == plain.ColCount(), [&] {
    return std::string(step) + ": ColCount " + std::to_string(table.ColCount()) + ", not " +
           std::to_string(plain.ColCount());
  });
  for (std::int32_t row = 0; row < plain.RowCount(); ++row) {
    for (std::int32_t col = 0; col < plain.ColCount() && col < kColumnsCompared; ++col) {
      const std::u16string cell = table.Cells(col, row);
      Require(cell == plain.Cell(col, row), [&] {
        return std::string(step) + ": the cell at " + Where(col, row) + " is \"" +
               lookup::ToUtf8(cell) + "\", not \"" + lookup::ToUtf8(plain.Cell(col, row)) + "\"";
      });
    }
  }
}

// Loads the bytes into both tables, which must end the same way.
void Load(const fuzz::MemoryFile& file, std::string_view bytes, lookup::LenderTable& table,
          PlainLenderTable& plain) {
  const PlainLenderTable::Load expected = plain.LoadFromBytes(bytes);
  PlainLenderTable::Load outcome =
      bytes.empty() ? PlainLenderTable::Load::NothingRead : PlainLenderTable::Load::Loaded;
  try {
    table.LoadFromCSV(lookup::FromUtf8(file.Name()), -1, -1);
  } catch (const lookup::EEncodingError&) {
    outcome = PlainLenderTable::Load::EncodingError;
  } catch (const lookup::Exception& failure) {
    Require(std::strcmp(failure.what(), "File is empty") == 0,
            [&] { return std::string("the load failed: ") + failure.what(); });
    outcome = PlainLenderTable::Load::FileIsEmpty;
  }
  Require(outcome == expected, [&] {
    return "the load ended as " + std::to_string(static_cast<int>(outcome)) + ", not as " +
           std::to_string(static_cast<int>(expected));
  });
}

// Parcel numbers as the run makes them from list lines, from the first cells of some rows.
std::vector<std::string> ParcelNumbers(const PlainLenderTable& plain) {
  std::vector<std::string> parcels;
  const std::int32_t last = plain.RowCount() - 1;
  for (std::int32_t row : {1, 2, last, 0, 1, last / 2}) {
    if (row < 0 || row > last) continue;
    std::string parcel = lookup::ToAnsi(fuzz::PlainRightTrim(plain.Cell(0, row)));
    if (!parcel.empty()) parcels.push_back(std::move(parcel));
  }
  parcels.push_back("0123-456");
  return parcels;
}

bool SameAmount(double a, double b) {
  return std::isnan(a) ? std::isnan(b) : std::memcmp(&a, &b, sizeof a) == 0;
}

// Looks the parcel numbers up as the run does, and as a plain scan of every row would.
void CheckLookup(const lookup::LenderTable& table, const PlainLenderTable& plain) {
  const std::int32_t totalDue = table.ColumnByHeader(u"totaldue");
  Require(totalDue == plain.ColumnByHeader(u"totaldue"), "ColumnByHeader(\"totaldue\") differs");
  const std::vector<std::string> parcels = ParcelNumbers(plain);

  std::string found, notFound;
  double total = 0;
  std::size_t failingParcel = parcels.size();  // the first that matches a row without "totaldue"
  for (std::size_t i = 0; i < parcels.size() && failingParcel == parcels.size(); ++i) {
    bool matched = false;
    for (std::int32_t row = 0; row < plain.RowCount(); ++row) {
      if (plain.Cell(0, row) != fuzz::FromWindows1252(parcels[i])) continue;
      if (totalDue < 0) {
        failingParcel = i;
        break;
      }
      const std::string text = lookup::ToAnsi(plain.Cell(totalDue, row));
      found += lookup::FoundLine(parcels[i], text) + "\r\n";
      total += lookup::AmountOf(text);
      matched = true;
    }
    if (!matched) notFound += parcels[i] + "\r\n";
  }

  lookup::ParcelMatcher matcher(table, totalDue, static_cast<std::int32_t>(parcels.size()));
  for (std::size_t i = 0; i < parcels.size(); ++i) {
    try {
      matcher.Add(parcels[i]);
    } catch (const lookup::EListError& failure) {
      Require(i == failingParcel, "a parcel number failed that matches no row");
      Require(std::strcmp(failure.what(), "List index out of bounds (-1)") == 0,
              "the failure names another index");
      return;
    }
  }
  Require(failingParcel == parcels.size(), "a match without a \"totaldue\" column did not fail");
  matcher.ReadRows();
  lookup::ReportList foundList, notFoundList;
  const double matcherTotal = matcher.Report(foundList, notFoundList);
  Require(foundList.Text() == found, [&] {
    return "the found list is \"" + std::string(foundList.Text()) + "\", not \"" + found + "\"";
  });
  Require(notFoundList.Text() == notFound, [&] {
    return "the not-found list is \"" + std::string(notFoundList.Text()) + "\", not \"" + notFound +
           "\"";
  });
  Require(SameAmount(matcherTotal, total), "the total differs");
}

void Run(const fuzz::MemoryFile& file, std::string_view bytes, lookup::LenderTable& table,
         PlainLenderTable& plain) {
  // A load that fails, or reads nothing, leaves the table as it was.
  Load(file, bytes, table, plain);
  CheckSameTable(table, plain, "after the load");

  const std::int32_t owner = table.ColumnByHeader(u"owner");
  Require(owner == plain.ColumnByHeader(u"owner"), "ColumnByHeader(\"owner\") differs");
  if (owner < 0) {
    bool failed = false;
    try {
      table.RemoveCols(owner, 15);
    } catch (const lookup::EListError& failure) {
      failed = std::strcmp(failure.what(), "List index out of bounds (-1)") == 0;
    }
    Require(failed, "RemoveCols(-1, 15) did not fail as it should");
  } else {
    table.RemoveCols(owner, 15);
    plain.RemoveCols(owner, 15);
    CheckSameTable(table, plain, "after the removal");
    CheckLookup(table, plain);
  }

  table.Clear();
  plain.Clear();
  CheckSameTable(table, plain, "after Clear");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static fuzz::MemoryFile file;
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  file.Write(bytes);
  lookup::LenderTable table;
  PlainLenderTable plain;
  // The second run starts from what the first left: the row and column counts carry over.
  Run(file, bytes, table, plain);
  Run(file, bytes, table, plain);
  return 0;
}
