// Fuzz target: the command line, arguments split at NUL bytes as argv holds them. An error is one
// short line; an accepted --debug name logs as one line, as the game logs it at start-up.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "app/CommandLine.h"
#include "engine/core/Quote.h"
#include "tests/fuzz/FuzzExpect.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  std::vector<std::string> args;
  for (std::size_t start = 0; start <= text.size();) {
    std::size_t end = text.find('\0', start);
    if (end == std::string::npos) end = text.size();
    args.push_back(text.substr(start, end - start));
    start = end + 1;
  }
  const app::ParseResult r = app::ParseCommandLine(args);
  if (!r.error.empty()) {
    ExpectOneLine(r.error);
    return 0;
  }
  const app::Options& o = r.options;
  for (const app::DebugOption& d : o.debugOptions) {
    if (engine::HasControlCharacter(d.name)) std::abort();
    ExpectOneLine("Debug option " + engine::Quote(d.name) + " = " + std::to_string(d.value));
  }
  for (const app::Screenshot& s : o.screenshots) {
    if (s.frame < 1 || s.file.empty() || (o.frames && s.frame > *o.frames)) std::abort();
  }
  if (o.frames && *o.frames < 0) std::abort();
  if (o.autoplay && !o.inputFile.empty()) std::abort();
  return 0;
}
