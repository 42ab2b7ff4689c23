// The names and the text of the checks that fired.

#include "lookup/checks/list_checks.h"

namespace ostrivel::lookup {

// The switch has no default, so a compiler can warn when a new kind lacks a name.
std::string_view CheckKindName(CheckKind kind) {
  switch (kind) {
    case CheckKind::ListedMoreThanOnce:
      return "listed-more-than-once";
    case CheckKind::NearMatch:
      return "near-match";
    case CheckKind::NothingFound:
      return "nothing-found";
    case CheckKind::NoNumbers:
      return "no-numbers";
    case CheckKind::PartlyRead:
      return "partly-read";
  }
  // Reached only for a value that is no enumerator.
  return "";
}

std::string ChecksText(const std::vector<ListCheck>& checks) {
  std::string text;
  for (const ListCheck& check : checks) {
    // Separates before, not after, so no blank line trails and no checks give an empty text.
    if (!text.empty()) text += "\n\n";
    text += check.text;
  }
  return text;
}

}  // namespace ostrivel::lookup
