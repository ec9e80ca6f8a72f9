/*
 * Advances the frame clocks and banks scaled time, which repeated BeginFixedStep calls draw down
 * in fixed steps, any remainder carrying over to the next frame.
 */
#include "engine/core/FrameClock.h"

#include <algorithm>

#include "engine/math/TimeSlack.h"

namespace engine {

void FrameClock::BeginFrame(double wallDelta) {
  const double fixedFrame = 1.0 / std::max(1, targetFrameRate_);
  const double dt = mode_ == ClockMode::Fixed ? fixedFrame : std::clamp(wallDelta, 0.0, 1.0 / 3.0);
  unscaledDeltaTime_ = static_cast<float>(dt);
  deltaTime_ = static_cast<float>(dt * timeScale_);
  time_ += static_cast<double>(deltaTime_);
  realtime_ += dt;
  fixedAccumulator_ += static_cast<double>(deltaTime_);
}

bool FrameClock::BeginFixedStep() {
  const double step = FIXED_DELTA_TIME;
  // The slack lets a step start marginally early, so the accumulator can dip just below zero until
  // later frames refill it.
  if (fixedAccumulator_ + FIXED_STEP_SLACK < step) return false;
  fixedAccumulator_ -= step;
  inFixedStep_ = true;
  return true;
}

void FrameClock::SetTimeScale(float scale) { timeScale_ = std::max(0.0f, scale); }

void FrameClock::SetTargetFrameRate(int fps) { targetFrameRate_ = fps > 0 ? fps : 60; }

}  // namespace engine
