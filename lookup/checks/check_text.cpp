// How a check is told: a sentence or two, then its first cases one a line, then how many more.

#include "lookup/checks/check_text.h"

#include <utility>

#include "lookup/text/ansi_text.h"
#include "lookup/text/escaped_text.h"
#include "lookup/text/utf_text.h"

namespace ostrivel::lookup {

ListCheck MakeCheck(CheckKind kind, std::uint64_t count, std::vector<std::string> firstCases,
                    std::string_view sentences) {
  ListCheck check{kind, count, std::move(firstCases), std::string(sentences)};
  for (const std::string& line : check.firstCases) check.text += "\n  " + line;
  if (count > check.firstCases.size()) {
    check.text += "\n  and " + std::to_string(count - check.firstCases.size()) + " more";
  }
  return check;
}

std::string Quoted(std::string_view utf8) { return '"' + EscapedText(utf8) + '"'; }

std::string QuotedAnsi(std::string_view ansi) { return Quoted(ToUtf8(FromAnsi(ansi))); }

std::string EscapedAnsi(std::string_view ansi) { return EscapedText(ToUtf8(FromAnsi(ansi))); }

std::string Numbers(std::uint64_t count) {
  return std::to_string(count) + (count == 1 ? " number" : " numbers");
}

}  // namespace ostrivel::lookup
