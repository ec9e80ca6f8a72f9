// Time: the frame clocks of the running engine.
#pragma once

#include <cstdint>

#include "engine/core/FrameClock.h"

namespace engine {

class Time {
 public:
  /// Seconds of the current frame, scaled by TimeScale(); 0.02 inside a fixed step.
  static float DeltaTime();
  static float UnscaledDeltaTime();
  /// 0 stops scaled time, physics and scaled tweens; 1 is normal speed.
  static float TimeScale();
  static void SetTimeScale(float scale);
  /// Scaled seconds since start, at the beginning of this frame.
  static double TimeSinceStart();
  /// Unscaled seconds since the application started; unaffected by the time scale.
  static double Realtime();
  static constexpr float FixedDeltaTime() { return FrameClock::FIXED_DELTA_TIME; }
  static std::uint64_t FrameCount();
  static int TargetFrameRate();
  static void SetTargetFrameRate(int fps);
};

}  // namespace engine
