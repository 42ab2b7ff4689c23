// The check for found rows whose total-due text the total counts only in part: the total adds
// what the amount rule reads, which is not what the found report shows.

#include "lookup/checks/check_text.h"
#include "lookup/checks/list_check_makers.h"
#include "lookup/reports/report_text.h"

namespace ostrivel::lookup {

std::optional<ListCheck> PartlyReadCheck(const PartlyReadAmounts& amounts) {
  const std::uint64_t count = amounts.count;
  if (count == 0) return std::nullopt;
  std::vector<std::string> cases;
  for (const PartlyReadAmounts::Row& row : amounts.rows) {
    cases.push_back(EscapedAnsi(row.parcelNumber) + " " + QuotedAnsi(row.totalDueText) +
                    " counted as " + AmountText(row.amount));
  }
  const std::string sentences =
      std::to_string(count) +
      (count == 1 ? " found row has a total-due text" : " found rows have total-due texts") +
      " that the total counts only in part (digit grouping, a currency sign, other text):";
  return MakeCheck(CheckKind::PartlyRead, count, std::move(cases), sentences);
}

}  // namespace ostrivel::lookup
