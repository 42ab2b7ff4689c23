// The found rows whose total-due text the amount rule reads only in part: the total counts what it
// reads, which is not what the report shows, so a front end may warn of them.

#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace ostrivel::lookup {

struct PartlyReadAmounts {
  // A found row: its parcel number and total-due text (8-bit), and the amount read of it.
  struct Row {
    std::string parcelNumber;
    std::string totalDueText;
    double amount;
  };
  // How many of the rows are kept to be shown, the first found.
  static constexpr std::size_t kKept = 5;

  void Note(std::string_view parcelNumber, std::string_view totalDueText, double amount) {
    if (rows.size() < kKept)
      rows.push_back({std::string(parcelNumber), std::string(totalDueText), amount});
    ++count;
  }

  std::uint64_t count = 0;  // of all such rows
  std::vector<Row> rows;    // the first kKept of them, in the order found
};

}  // namespace ostrivel::lookup
