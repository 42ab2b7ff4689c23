// What a run knew when it failed: the lender file's header and the lookup file's first line.

#include "lookup/checks/run_facts.h"

#include <algorithm>

#include "lookup/lender_file/lender_table.h"
#include "lookup/text/utf_text.h"

namespace ostrivel::lookup {
namespace {

// Whether the cell reads the name apart from letter case and blanks around it.
bool ReadsAsName(std::string_view cell, std::string_view name) {
  const std::size_t begin = cell.find_first_not_of(" \t");
  if (begin == std::string_view::npos) return false;
  cell = cell.substr(begin, cell.find_last_not_of(" \t") + 1 - begin);
  return std::equal(cell.begin(), cell.end(), name.begin(), name.end(),
                    [](char a, char b) { return (a >= 'A' && a <= 'Z' ? a - 'A' + 'a' : a) == b; });
}

}  // namespace

LenderHeader LenderHeader::Of(const LenderTable& table) {
  LenderHeader header;
  std::string scratch;
  // Read from left to right, as the run's own header lookups do, so that the row is split once.
  for (std::int32_t col = 0;; ++col) {
    const std::optional<std::string_view> cell = table.FileCellUtf8(col, 0, scratch);
    if (!cell) break;
    ++header.cellCount;
    if (header.firstCells.size() < kKeptCells) {
      header.firstCells.emplace_back(cell->substr(0, kKeptCellBytes));
    }
    if (*cell == "owner" && header.ownerColumn < 0) header.ownerColumn = col;
    if (*cell == "totaldue") header.holdsTotalDue = true;
    if (header.ownerInOtherCase.empty() && *cell != "owner" && ReadsAsName(*cell, "owner")) {
      header.ownerInOtherCase = cell->substr(0, kKeptCellBytes);
    }
    if (header.totalDueInOtherCase.empty() && *cell != "totaldue" &&
        ReadsAsName(*cell, "totaldue")) {
      header.totalDueInOtherCase = cell->substr(0, kKeptCellBytes);
    }
  }
  return header;
}

void RunFacts::TakeLookupText(std::u16string_view text) {
  const std::size_t end = std::min(text.find_first_of(u"\r\n"), kKeptLineUnits);
  lookupFirstLine = ToUtf8(text.substr(0, end));
}

}  // namespace ostrivel::lookup
