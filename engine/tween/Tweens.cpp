/*
 * Turns a start value, an end value and a setter into one progress callback and hands it to the
 * running engine's TweenSystem. The public calls funnel through StartValue, which captures both
 * ends and blends them with Mix whenever the callback runs. They differ in where the start comes
 * from: passed in by the caller, or read once from a getter or the transform before the tween
 * starts. That choice also decides the last argument, true for a given start and false for a read
 * one.
 */
#include "engine/tween/Tweens.h"

#include <stdexcept>
#include <utility>

#include "engine/core/Engine.h"
#include "engine/core/Transform.h"
#include "engine/tween/TweenSystem.h"

namespace engine {

namespace {
TweenSystem& System() {
  TweenSystem* s = Engine::Current().GetSystem<TweenSystem>();
  if (!s) throw std::logic_error("Failed to start a tween: no TweenSystem was added to the engine.");
  return *s;
}

// Exactly `from` at 0 and exactly `to` at 1, whatever the rounding of the difference.
template <class T>
T Mix(T from, T to, float p) {
  if (p == 1.0f) return to;
  if (p == 0.0f) return from;
  // Mix(2, 10, 0.25) gives 2 + 8 * 0.25 = 4. Progress is not clamped, so 1.5 runs past the end to
  // 14.
  return from + (to - from) * p;
}

template <class T>
Tween StartValue(Ref<Object> target, T from, T to, float duration, std::function<void(T)> setter,
                 bool setFromNow) {
  // Checked up front so the caller gets the error; an empty std::function would otherwise throw
  // only once the callback ran.
  if (!setter) throw std::invalid_argument("Failed to start a tween: it has no setter.");
  return System().Start(
      target, duration, [from, to, set = std::move(setter)](float p) { set(Mix(from, to, p)); }, setFromNow);
}

template <class T>
T Read(const std::function<T()>& getter) {
  if (!getter) throw std::invalid_argument("Failed to start a tween: it has no getter.");
  return getter();
}
}  // namespace

Tween Tweens::Float(Ref<Object> target, float from, float to, float duration,
                    std::function<void(float)> onUpdate) {
  return StartValue(target, from, to, duration, std::move(onUpdate), true);
}

Tween Tweens::Vec2(Ref<Object> target, const std::function<engine::Vec2()>& getter, engine::Vec2 to,
                   float duration, std::function<void(engine::Vec2)> setter) {
  // The getter runs once, here, and is not kept, so it need not outlive this call.
  return StartValue(target, Read(getter), to, duration, std::move(setter), false);
}

Tween Tweens::Vec2(Ref<Object> target, engine::Vec2 from, engine::Vec2 to, float duration,
                   std::function<void(engine::Vec2)> setter) {
  return StartValue(target, from, to, duration, std::move(setter), true);
}

Tween Tweens::Vec3(Ref<Object> target, const std::function<engine::Vec3()>& getter, engine::Vec3 to,
                   float duration, std::function<void(engine::Vec3)> setter) {
  return StartValue(target, Read(getter), to, duration, std::move(setter), false);
}

Tween Tweens::Vec3(Ref<Object> target, engine::Vec3 from, engine::Vec3 to, float duration,
                   std::function<void(engine::Vec3)> setter) {
  return StartValue(target, from, to, duration, std::move(setter), true);
}

// The setters hold the transform by pointer: the tween dies with it, so they never outlive it.
Tween Tweens::Position(Transform& transform, engine::Vec3 to, float duration) {
  Transform* t = &transform;
  // The type is spelled out because T cannot be deduced from a lambda passed as a std::function.
  return StartValue<engine::Vec3>(
      transform, t->Position(), to, duration, [t](engine::Vec3 v) { t->SetPosition(v); }, false);
}

Tween Tweens::LocalPosition(Transform& transform, engine::Vec3 to, float duration) {
  Transform* t = &transform;
  return StartValue<engine::Vec3>(
      transform, t->LocalPosition(), to, duration, [t](engine::Vec3 v) { t->SetLocalPosition(v); }, false);
}

Tween Tweens::Scale(Transform& transform, engine::Vec3 to, float duration) {
  Transform* t = &transform;
  return StartValue<engine::Vec3>(
      transform, t->LocalScale(), to, duration, [t](engine::Vec3 v) { t->SetLocalScale(v); }, false);
}

}  // namespace engine
