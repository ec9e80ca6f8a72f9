// TweenSystem: owns the running tweens and advances them in the frame's animation step (its timing
// is on OnAnimate).
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string_view>
#include <vector>

#include "engine/core/EngineSystem.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/math/Ease.h"
#include "engine/tween/Tween.h"

namespace engine {

class TweenSystem final : public EngineSystem {
 public:
  TweenSystem() = default;
  ~TweenSystem() override;
  TweenSystem(const TweenSystem&) = delete;
  TweenSystem& operator=(const TweenSystem&) = delete;

  /// Starts a tween of `duration` seconds. `apply` gets the eased progress: exactly 0 at the
  /// start and exactly 1 at the end (an elastic ease overshoots 1 between). The tween dies with
  /// `target` (a game object or component; when it is destroyed or no longer resolves) without
  /// running callbacks; an unset target never ends it. A target already gone gives an inert
  /// handle. `applyStartNow` calls apply(0) inside this call (tweens given an explicit start
  /// value show it at once). Starting allocates; advancing does not.
  Tween Start(Ref<Object> target, float duration, std::function<void(float progress)> apply,
              bool applyStartNow = false);

  /// Advances every tween by the frame's delta, in the order they were made, so of two tweens
  /// writing one value the later one wins; a tween of scaled time does nothing in a frame whose
  /// scaled delta is 0.
  /// A tween advances in the first OnAnimate (frame step 6) after it was made. So a tween made in
  /// frame N before step 6 (pointer events, fixed steps, OnStart, OnFrame, frame tasks) has moved
  /// by frame N's delta when frame N draws; one made in step 6 or later (a tween's own callback,
  /// deferred destroys, between frames) first moves in frame N + 1.
  void OnAnimate() override;

  /// Tweens that are still active.
  std::size_t ActiveCount() const;

 private:
  friend class Tween;

  enum class TargetKind : std::uint8_t { None, Object, GameObject, Component };

  struct Record {
    std::uint64_t serial = 0;  ///< 0: a free slot
    ObjectId target;
    TargetKind targetKind = TargetKind::None;
    float duration = 0;
    double elapsed = 0;  ///< seconds into the current repetition
    Ease ease = Ease::OutQuad;
    int loops = 1;  ///< -1: endless
    int loopsDone = 0;
    bool unscaled = false;
    bool alive = false;
    std::function<void(float)> apply;
    std::function<void()> onComplete;
  };

  Record* Find(const Tween& t);
  const Record* Find(const Tween& t) const;
  static bool TargetAlive(ObjectId target, TargetKind kind);
  /// Name for error lines: the target object's name, else "tween".
  std::string_view TargetName(const Record& r) const;
  void Advance(Record& r, double dt);
  /// Sets the end value and runs the completion callback; the tween is dead from the start.
  void Complete(Record& r);
  void Kill(const Tween& t, bool complete);
  void Compact();

  std::vector<std::unique_ptr<Record>> slots_;  ///< stable addresses: callbacks may start tweens
  std::vector<std::uint32_t> free_;
  std::vector<std::uint32_t> order_;  ///< live slots in the order made
  std::vector<std::uint32_t> dying_;
};

}  // namespace engine
