// Fuzz target: the --input reader, then the events handed out frame by frame as the game asks
// for them. Its failures are std::runtime_error; the JSON library's own exceptions are not.
#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

#include "app/InputReplay.h"
#include "tests/fuzz/FuzzExpect.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  try {
    app::InputReplay replay = app::InputReplay::Parse(text, "fuzz.jsonl");
    std::vector<engine::PointerEvent> events;
    for (long frame = 1; frame <= 64; ++frame) replay.EventsFor(frame, events);
  } catch (const std::runtime_error& e) {
    ExpectOneLine(e.what());
  }
  return 0;
}
