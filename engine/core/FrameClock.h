// FrameClock: the engine's clocks (scaled and unscaled frame time, fixed steps, frame rate).
#pragma once

namespace engine {

enum class ClockMode {
  Fixed,  ///< every frame advances both clocks by 1 / target frame rate (headless, tests)
  Wall,   ///< frames follow the measured wall clock, capped at 1/3 s
};

/// Owned by the engine, read through Time. All times in seconds.
class FrameClock {
 public:
  /// The physics step; scaled time is cut into steps of exactly this.
  static constexpr float FIXED_DELTA_TIME = 0.02f;

  explicit FrameClock(ClockMode mode) : mode_(mode) {}

  /// Starts a frame: both clocks advance by the frame's time (`wallDelta` in Wall mode, capped
  /// at 1/3 s; 1 / target frame rate in Fixed mode), scaled time by the time scale.
  void BeginFrame(double wallDelta);
  /// Takes one fixed step from the scaled time the frames have given, if it holds one; the
  /// delta time reads FIXED_DELTA_TIME until EndFixedStep.
  bool BeginFixedStep();
  void EndFixedStep() { inFixedStep_ = false; }

  /// Scaled seconds of this frame; FIXED_DELTA_TIME inside a fixed step.
  float DeltaTime() const { return inFixedStep_ ? FIXED_DELTA_TIME : deltaTime_; }
  float UnscaledDeltaTime() const { return unscaledDeltaTime_; }
  float TimeScale() const { return timeScale_; }
  /// Negative scales count as 0.
  void SetTimeScale(float scale);
  /// Scaled seconds since start, at the beginning of this frame.
  double TimeSinceStart() const { return time_; }
  /// Unscaled seconds since start.
  double Realtime() const { return realtime_; }
  int TargetFrameRate() const { return targetFrameRate_; }
  /// 0 or less means the default, 60.
  void SetTargetFrameRate(int fps);

 private:
  ClockMode mode_;
  float deltaTime_ = 0;
  float unscaledDeltaTime_ = 0;
  float timeScale_ = 1;
  double time_ = 0;
  double realtime_ = 0;
  double fixedAccumulator_ = 0;
  int targetFrameRate_ = 60;
  bool inFixedStep_ = false;
};

}  // namespace engine
