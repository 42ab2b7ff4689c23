#include "lookup/search/report_halves.h"

#include <future>

namespace ostrivel::lookup {
namespace {

// Below this many lines a second thread costs more than it saves.
constexpr std::size_t kWorthAThread = 50000;

}  // namespace

double ReportInHalves(std::size_t count, std::size_t foundBytes,
                      const std::function<void(std::size_t, std::size_t, ReportPart&)>& report,
                      ReportList& found, ReportList& notFound) {
  const std::size_t half = count < kWorthAThread ? count : count / 2;
  ReportPart first, second;
  // The first part's list becomes the whole found list: room for the second part's lines too.
  first.found.Reserve(foundBytes);
  auto reporting = std::async(half < count ? std::launch::async : std::launch::deferred,
                              [&] { report(half, count, second); });
  report(0, half, first);
  reporting.get();
  double total = 0;
  for (ReportPart* part : {&first, &second}) {
    found.Append(std::move(part->found));
    notFound.Append(std::move(part->notFound));
    for (double amount : part->amounts) total += amount;
  }
  return total;
}

}  // namespace ostrivel::lookup
