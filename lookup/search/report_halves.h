#pragma once

#include <cstddef>
#include <functional>
#include <vector>

#include "lookup/reports/report_list.h"

namespace ostrivel::lookup {

// Found and not-found lines for some of the list's lines, and the amounts of the found ones.
struct ReportPart {
  ReportList found;
  ReportList notFound;
  std::vector<double> amounts;
};

// Has report(from, to, part) make the lines for the list's lines [from, to), for the two halves of
// `count` lines side by side when there are many, and appends them to the lists in order; gives
// the sum of the amounts, added in the order of the lines all the same. `foundBytes` is about what
// the found lines take in all.
double ReportInHalves(std::size_t count, std::size_t foundBytes,
                      const std::function<void(std::size_t, std::size_t, ReportPart&)>& report,
                      ReportList& found, ReportList& notFound);

}  // namespace ostrivel::lookup
