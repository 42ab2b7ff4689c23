// What a run knew when it failed, recorded as it goes: what the hint after its failure is made
// from.

#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace ostrivel::lookup {

class LenderTable;

// The lender table's header as the file has it, before any column is removed.
struct LenderHeader {
  // The first few cells (UTF-8), each cut to at most kKeptCellBytes bytes, more than a hint shows.
  std::vector<std::string> firstCells;
  std::int64_t cellCount = 0;
  // The first cell that reads exactly "owner", as the run looks it up; -1 for none.
  std::int64_t ownerColumn = -1;
  // Whether any cell reads exactly "totaldue".
  bool holdsTotalDue = false;
  // The first cell that reads "owner", and the first that reads "totaldue", only apart from
  // letter case and blanks around it, cut as the first cells are; empty for none.
  std::string ownerInOtherCase;
  std::string totalDueInOtherCase;

  static constexpr std::size_t kKeptCells = 6;
  static constexpr std::size_t kKeptCellBytes = 200;

  // The header of the file the table has taken: none of its cells for a table without a file.
  static LenderHeader Of(const LenderTable& table);
};

// What a run knew: each field is left as it is until the run reaches the step that fills it.
struct RunFacts {
  // The lookup file as given (UTF-8), and its first line once it is loaded (at most
  // kKeptLineUnits UTF-16 units of it); both empty for a list typed into the window.
  std::string lookupPath;
  std::string lookupFirstLine;
  // Of a ZIP lender file: the archive as given, and the names its entries were extracted under.
  std::string archivePath;
  std::vector<std::string> extractedNames;
  // The lender file the run opens, the table extracted from a ZIP file included.
  std::string lenderPath;
  // Once the lender file's first row is read.
  std::optional<LenderHeader> header;
  // The first bytes of a lender file without "owner" (after its byte-order mark).
  std::string lenderStart;
  // The folder the reports are written into, as the messages name it, once they are written.
  std::string reportsFolder;

  static constexpr std::size_t kKeptLineUnits = 1000;
  static constexpr std::size_t kLookedAtBytes = 512;

  // Keeps the first line of the lookup file's text.
  void TakeLookupText(std::u16string_view text);
};

}  // namespace ostrivel::lookup
