// The fuzz targets' check: a property that does not hold ends the run, so the input is kept.

#pragma once

#include <cstdio>
#include <cstdlib>
#include <string>

namespace ostrivel::fuzz {

// Ends the run with a message when a property that a target checks does not hold, so that libFuzzer
// keeps the input as a finding. `describe` gives the message; it is called only on failure.
template <typename Describe>
void Require(bool holds, Describe describe) {
  if (holds) return;
  const std::string message = describe();
  std::fprintf(stderr, "\nBroken: %s\n", message.c_str());
  std::abort();
}

inline void Require(bool holds, const char* message) {
  Require(holds, [message] { return std::string(message); });
}

}  // namespace ostrivel::fuzz
