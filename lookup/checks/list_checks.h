// What the checks after a finished run found in the list: the list's likely mistakes, told beside
// the reports and the total, which they never change.

#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace ostrivel::lookup {

enum class CheckKind {
  ListedMoreThanOnce,  // numbers listed more than once: each time, their rows are counted again
  NearMatch,           // not-found numbers that match a row by their letters and digits alone
  NothingFound,        // the list holds numbers, and none of them was found
  NoNumbers,           // the list holds no number
  PartlyRead,          // found rows whose total-due text the total counts only in part
};

// One check that fired.
struct ListCheck {
  CheckKind kind;
  std::uint64_t count = 0;  // of all its cases: numbers, or rows for PartlyRead
  // The first few cases, each a short text (UTF-8) in which the files' texts are escaped, so that
  // a case keeps to one line.
  std::vector<std::string> firstCases;
  // The check in a few plain sentences (UTF-8), its first cases and how many there are in all
  // included, as the windows and the batch command show it.
  std::string text;

  bool operator==(const ListCheck&) const = default;
};

// The name of a kind as machine-readable output gives it: "listed-more-than-once".
std::string_view CheckKindName(CheckKind kind);

// The texts of the checks, one paragraph each, as one box shows them.
std::string ChecksText(const std::vector<ListCheck>& checks);

}  // namespace ostrivel::lookup
