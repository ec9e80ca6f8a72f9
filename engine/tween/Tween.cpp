#include "engine/tween/Tween.h"

#include <algorithm>

#include "engine/tween/TweenSystem.h"

namespace engine {

Tween& Tween::SetEase(Ease ease) {
  if (TweenSystem* s = TweenSystem::Current())
    if (auto* r = s->Find(*this); r && r->alive) r->ease = ease;
  return *this;
}

Tween& Tween::SetLoops(int count, LoopType) {
  if (TweenSystem* s = TweenSystem::Current())
    if (auto* r = s->Find(*this); r && r->alive) r->loops = count < 0 ? -1 : std::max(1, count);
  return *this;
}

Tween& Tween::OnComplete(std::function<void()> callback) {
  if (TweenSystem* s = TweenSystem::Current())
    if (auto* r = s->Find(*this); r && r->alive) r->onComplete = std::move(callback);
  return *this;
}

Tween& Tween::SetUpdate(bool unscaledTime) {
  if (TweenSystem* s = TweenSystem::Current())
    if (auto* r = s->Find(*this); r && r->alive) r->unscaled = unscaledTime;
  return *this;
}

void Tween::Kill(bool complete) {
  if (TweenSystem* s = TweenSystem::Current()) s->Kill(*this, complete);
}

bool Tween::IsActive() const {
  const TweenSystem* s = TweenSystem::Current();
  const auto* r = s ? s->Find(*this) : nullptr;
  return r && r->alive && TweenSystem::TargetAlive(r->target, r->targetKind);
}

}  // namespace engine
