/*
 * Provides the desktop side of the app: an SDL window, SDL sound that gives way to silence, and a
 * blocking loop that sleeps off the unused part of each frame.
 */
#include <algorithm>
#include <exception>
#include <string>

#include "app/Backends.h"
#include "engine/audio/NullAudioBackend.h"
#include "engine/audio/sdl/SdlAudioBackend.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/platform/sdl/SdlPlatform.h"

namespace app {

std::unique_ptr<engine::Platform> MakePlatform() { return std::make_unique<engine::SdlPlatform>(); }

std::unique_ptr<engine::AudioBackend> MakeAudio(bool headless) {
  if (headless) return std::make_unique<engine::NullAudioBackend>();
  try {
    auto sdl = std::make_unique<engine::SdlAudioBackend>();
    // A back end that fell back by itself is only logged and still returned; the catch below
    // handles a constructor that throws.
    if (sdl->UsesFallback()) engine::Log::Warning("No sound device: " + sdl->FallbackReason());
    return sdl;
  } catch (const std::exception& ex) {
    engine::Log::Warning(std::string("No sound: ") + ex.what());
    return std::make_unique<engine::NullAudioBackend>();
  }
}

bool ReplaysOnFixedClock() { return false; }

int RunFrames(engine::Platform* platform, bool paced, const std::function<bool()>& frame) {
  for (;;) {
    double start = platform ? platform->Ticks() : 0;
    if (!frame()) return 0;
    if (platform && paced) {
      // Pace to the target frame rate; the clock of a windowed run follows the wall.
      double budget = 1.0 / std::max(1, engine::Time::TargetFrameRate());
      // Times are in seconds. At a target of 60 the budget is about 0.0167, so a frame that took
      // 0.010 sleeps about 0.0067, while one that took 0.020 goes straight on and the lost time is
      // not made up.
      double spent = platform->Ticks() - start;
      if (spent < budget) platform->Delay(budget - spent);
    }
  }
}

}  // namespace app
