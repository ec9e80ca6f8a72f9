// Fuzz target: the WAV reader on any bytes; a clip it accepts must be consistent with itself.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>
#include <stdexcept>

#include "engine/audio/AudioClip.h"
#include "tests/fuzz/FuzzExpect.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  try {
    const engine::AudioClip clip = engine::AudioClip::FromWavBytes(std::span(data, size), "fuzz.wav");
    if (clip.Samples().size() != clip.FrameCount() * static_cast<std::size_t>(clip.Channels()) ||
        !(clip.Length() >= 0)) {
      std::abort();
    }
  } catch (const std::runtime_error& e) {
    ExpectOneLine(e.what());
  }
  return 0;
}
