// Tween: a weak handle to a running tween, with its fluent settings.
#pragma once

#include <cstdint>
#include <functional>

#include "engine/math/Ease.h"

namespace engine {

/// How a looping tween repeats: Restart jumps back to the start value at each repetition.
enum class LoopType { Restart };

/// A handle to a tween of the TweenSystem; copies refer to the same tween. A handle to an ended,
/// killed or never started tween is inert: its settings do nothing and IsActive() is false.
class Tween {
 public:
  Tween() = default;

  /// The curve from start to end; Ease::OutQuad unless set.
  Tween& SetEase(Ease ease);
  /// Plays `count` times in all (-1: without end; 0 counts as 1).
  Tween& SetLoops(int count, LoopType type = LoopType::Restart);
  /// Runs once after the last repetition reached the end value, or on Kill(true).
  Tween& OnComplete(std::function<void()> callback);
  /// Unscaled time keeps running while the time scale is 0; scaled time is the default.
  Tween& SetUpdate(bool unscaledTime);
  /// Ends the tween. `complete` sets the end value and runs the completion callback first;
  /// otherwise the value stays where it is and no callback runs. Safe from its own callbacks.
  void Kill(bool complete = false);
  /// True until the tween ends, is killed, or its target is destroyed.
  bool IsActive() const;

  bool operator==(const Tween&) const = default;

 private:
  friend class TweenSystem;
  Tween(std::uint32_t slot, std::uint64_t serial) : slot_(slot), serial_(serial) {}

  std::uint32_t slot_ = 0;
  std::uint64_t serial_ = 0;  ///< 0: no tween; never reused, so a stale handle stays inert
};

}  // namespace engine
