// What every fuzz target demands of a reader's failure: a message fit for one line.
#pragma once

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string_view>

/// Longest message a reader may give: its own words, a JSON path and a cut excerpt.
constexpr std::size_t FUZZ_MAX_MESSAGE = 1000;

/// Aborts, which the fuzzer reports as a finding, unless `message` is one printable line of
/// at most FUZZ_MAX_MESSAGE bytes.
inline void ExpectOneLine(std::string_view message) {
  bool printable = true;
  for (char c : message) printable = printable && static_cast<unsigned char>(c) >= 0x20 && c != 0x7f;
  if (printable && !message.empty() && message.size() <= FUZZ_MAX_MESSAGE) return;
  std::fprintf(stderr, "message is not one short printable line (%zu bytes): %.*s\n", message.size(),
               static_cast<int>(std::min<std::size_t>(message.size(), 2000)), message.data());
  std::abort();
}
