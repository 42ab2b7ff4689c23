// What the search learned about the list beside the reports: how many numbers it holds and found,
// the numbers listed more than once, and the not-found numbers that match a key by their letters
// and digits alone. The checks after a run are made from these.

#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "lookup/reports/partly_read_amounts.h"

namespace ostrivel::lookup {

struct ListFacts {
  // How many cases of each kind are kept to be shown, the first in the list's order.
  static constexpr std::size_t kKept = PartlyReadAmounts::kKept;

  // A parcel number listed more than once: how many times, and what the times after the first add
  // to the total (its found rows' amounts counted again each time).
  struct Repeat {
    std::string parcelNumber;  // 8-bit
    std::uint64_t times;
    double added;
  };
  // A parcel number found in no row, and the key (UTF-8, as the row stores it) of a row whose
  // fingerprint is the number's; a key that no number of the list names exactly is preferred.
  struct NearMatch {
    std::string parcelNumber;  // 8-bit
    std::string key;
  };

  std::uint64_t numbers = 0;              // distinct parcel numbers of the list
  std::uint64_t foundNumbers = 0;         // of them, those some row matched
  std::vector<std::string> firstNumbers;  // the first kKept distinct numbers (8-bit)

  std::uint64_t repeatedNumbers = 0;
  double repeatsAdd = 0;  // what the repeats of all of them add to the total
  std::vector<Repeat> firstRepeats;

  std::uint64_t nearMatches = 0;  // not-found numbers with a near match
  std::vector<NearMatch> firstNearMatches;
};

}  // namespace ostrivel::lookup
