// Which character parts the fields of a lender file: told anew for every file from its first two
// lines.

#include "lookup/lender_file/delimiter_detection.h"

#include <algorithm>
#include <array>
#include <cstdint>

namespace ostrivel::lookup {
namespace {

constexpr std::array<char, 10> kCandidates = {',', ';', '#', '\t', '|', '@', '*', '-', '+', '&'};

// How often each candidate occurs in a line: outside quotes as delimiter detection counts them,
// and in all.
struct CandidateCounts {
  std::array<std::int64_t, kCandidates.size()> outsideQuotes{};
  std::array<std::int64_t, kCandidates.size()> plain{};
};

// One pass for all candidates: a line can be most of the file, when a record swallows the rest.
CandidateCounts CountCandidates(std::string_view line) {
  std::array<int, 256> candidateOf;
  candidateOf.fill(-1);
  for (std::size_t i = 0; i < kCandidates.size(); ++i) {
    candidateOf[static_cast<unsigned char>(kCandidates[i])] = static_cast<int>(i);
  }
  CandidateCounts counts;
  std::array<std::int64_t, kCandidates.size()> inside{};
  char quote = '\0';
  for (char c : line) {
    if (quote == '\0' && (c == '"' || c == '\'')) {
      quote = c;
    } else if (c == quote) {
      quote = '\0';
    } else if (const int candidate = candidateOf[static_cast<unsigned char>(c)]; candidate >= 0) {
      ++counts.plain[candidate];
      ++(quote == '\0' ? counts.outsideQuotes : inside)[candidate];
    }
  }
  // A line that ends inside a stretch counts what its stretches hold as well.
  if (quote != '\0') {
    for (std::size_t i = 0; i < inside.size(); ++i) counts.outsideQuotes[i] += inside[i];
  }
  return counts;
}

}  // namespace

char DetectDelimiter(std::string_view firstLine, std::string_view secondLine) {
  const CandidateCounts first = CountCandidates(firstLine);
  const CandidateCounts second = CountCandidates(secondLine);
  char chosen = '\0';
  std::int64_t best = 0;
  for (auto count : {&CandidateCounts::outsideQuotes, &CandidateCounts::plain}) {
    for (std::size_t i = 0; i < kCandidates.size(); ++i) {
      if ((first.*count)[i] == (second.*count)[i] && (first.*count)[i] > best) {
        chosen = kCandidates[i];
        best = (first.*count)[i];
      }
    }
    if (chosen != '\0') return chosen;
  }
  for (std::size_t i = 0; i < kCandidates.size(); ++i) {
    const std::int64_t larger = std::max(first.plain[i], second.plain[i]);
    if (larger > best) {
      chosen = kCandidates[i];
      best = larger;
    }
  }
  return chosen;
}

}  // namespace ostrivel::lookup
