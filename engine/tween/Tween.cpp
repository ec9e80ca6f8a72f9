/*
 * Forwards handle calls to the current engine's TweenSystem, where slot and serial must match a
 * record before anything changes.
 */
#include "engine/tween/Tween.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/tween/TweenSystem.h"

namespace engine {

namespace {
// A handle may outlive its engine; then it finds no system and does nothing.
TweenSystem* System() {
  Engine* engine = Engine::CurrentOrNull();
  return engine ? engine->GetSystem<TweenSystem>() : nullptr;
}
}  // namespace

Tween& Tween::SetEase(Ease ease) {
  // An ended tween's record can still match until the system compacts, hence the separate alive
  // check.
  if (TweenSystem* s = System())
    if (auto* r = s->Find(*this); r && r->alive) r->ease = ease;
  return *this;
}

Tween& Tween::SetLoops(int count, LoopType) {
  // For example, -5 becomes -1, 0 becomes 1 and 3 stays 3.
  if (TweenSystem* s = System())
    if (auto* r = s->Find(*this); r && r->alive) r->loops = count < 0 ? -1 : std::max(1, count);
  return *this;
}

Tween& Tween::OnComplete(std::function<void()> callback) {
  if (TweenSystem* s = System())
    if (auto* r = s->Find(*this); r && r->alive) r->onComplete = std::move(callback);
  return *this;
}

Tween& Tween::SetUpdate(bool unscaledTime) {
  if (TweenSystem* s = System())
    if (auto* r = s->Find(*this); r && r->alive) r->unscaled = unscaledTime;
  return *this;
}

void Tween::Kill(bool complete) {
  if (TweenSystem* s = System()) s->Kill(*this, complete);
}

bool Tween::IsActive() const {
  const TweenSystem* s = System();
  const auto* r = s ? s->Find(*this) : nullptr;
  // A tween whose target was destroyed can keep its alive flag until the next pass reaches it, so
  // the target is checked here too.
  return r && r->alive && TweenSystem::TargetAlive(r->target, r->targetKind);
}

}  // namespace engine
