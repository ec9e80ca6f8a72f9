// Tweens: starting tweens of floats, vectors and transforms (a facade over the TweenSystem).
#pragma once

#include <functional>

#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/math/Vec.h"
#include "engine/tween/Tween.h"

namespace engine {

class Transform;

/// Each call starts a tween on the running engine's TweenSystem (an error when none was added)
/// and returns its handle. The tween dies with `target` without running callbacks. A tween
/// given an explicit start value sets it at once; one that starts from the current value reads
/// it at once. The end of a tween sets exactly the end value.
struct Tweens {
  /// Calls `onUpdate` with the value from `from` to `to`.
  static Tween Float(Ref<Object> target, float from, float to, float duration,
                     std::function<void(float)> onUpdate);

  /// From the value `getter` returns now to `to`, through `setter`.
  static Tween Vec2(Ref<Object> target, const std::function<engine::Vec2()>& getter, engine::Vec2 to,
                    float duration, std::function<void(engine::Vec2)> setter);
  static Tween Vec2(Ref<Object> target, engine::Vec2 from, engine::Vec2 to, float duration,
                    std::function<void(engine::Vec2)> setter);
  static Tween Vec3(Ref<Object> target, const std::function<engine::Vec3()>& getter, engine::Vec3 to,
                    float duration, std::function<void(engine::Vec3)> setter);
  static Tween Vec3(Ref<Object> target, engine::Vec3 from, engine::Vec3 to, float duration,
                    std::function<void(engine::Vec3)> setter);

  /// World position, from the current one.
  static Tween Position(Transform& transform, engine::Vec3 to, float duration);
  /// Local position, from the current one.
  static Tween LocalPosition(Transform& transform, engine::Vec3 to, float duration);
  /// Local scale, from the current one.
  static Tween Scale(Transform& transform, engine::Vec3 to, float duration);
};

}  // namespace engine
