#include "engine/tween/TweenSystem.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "engine/core/Component.h"
#include "engine/core/Failure.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/math/TimeSlack.h"

namespace engine {

namespace {
// Serials are unique across systems, so a handle kept from an earlier engine never matches.
std::uint64_t g_nextSerial = 1;
}  // namespace

TweenSystem::~TweenSystem() {
  // The engine unlists a system before destroying it: handles used by the callbacks'
  // destructors find no system and do nothing.
  slots_.clear();
}

Tween TweenSystem::Start(Ref<Object> target, float duration, std::function<void(float)> apply,
                         bool applyStartNow) {
  if (!apply) throw std::invalid_argument("Failed to start a tween: it has nothing to apply.");
  TargetKind kind = TargetKind::None;
  if (target.IsSet()) {
    Object* o = target.Get();
    if (!o) return {};
    kind = dynamic_cast<GameObject*>(o)  ? TargetKind::GameObject
           : dynamic_cast<Component*>(o) ? TargetKind::Component
                                         : TargetKind::Object;
    if (!TargetAlive(target.Id(), kind)) return {};
  }
  std::uint32_t slot;
  if (!free_.empty()) {
    slot = free_.back();
    free_.pop_back();
  } else {
    slot = static_cast<std::uint32_t>(slots_.size());
    slots_.push_back(std::make_unique<Record>());
  }
  Record& r = *slots_[slot];
  r = Record{};
  r.serial = g_nextSerial++;
  r.target = target.Id();
  r.targetKind = kind;
  r.duration = std::isfinite(duration) ? std::max(0.0f, duration) : 0.0f;
  r.alive = true;
  r.apply = std::move(apply);
  order_.push_back(slot);
  Tween handle(slot, r.serial);
  if (applyStartNow) {
    try {
      r.apply(0.0f);
    } catch (...) {
      // The caller gets the error and no tween.
      r.alive = false;
      throw;
    }
  }
  return handle;
}

void TweenSystem::OnAnimate() {
  const double scaled = Time::DeltaTime();
  const double unscaled = Time::UnscaledDeltaTime();
  // Tweens made during the pass (by callbacks) are appended past `n` and wait for the next one.
  const std::size_t n = order_.size();
  for (std::size_t i = 0; i < n; ++i) {
    Record& r = *slots_[order_[i]];
    if (!r.alive) continue;
    // A failing tween would fail again every frame: it ends, as a failing task does.
    if (!Failure::Guard([&] { return TargetName(r); }, [&] { Advance(r, r.unscaled ? unscaled : scaled); }))
      r.alive = false;
  }
  Compact();
}

void TweenSystem::Advance(Record& r, double dt) {
  if (!TargetAlive(r.target, r.targetKind)) {
    r.alive = false;
    return;
  }
  if (dt <= 0) return;
  r.elapsed += dt;
  if (r.duration <= 0 || r.elapsed + TIME_SLACK >= r.duration) {
    // Whole repetitions passed in this frame (more than one for a very short tween).
    const double passed =
        r.duration <= 0 ? 1.0 : std::floor((r.elapsed + TIME_SLACK) / static_cast<double>(r.duration));
    if (r.loops >= 0 && static_cast<double>(r.loopsDone) + passed >= static_cast<double>(r.loops)) {
      Complete(r);
      return;
    }
    if (r.loops >= 0) r.loopsDone += static_cast<int>(passed);
    r.elapsed = std::max(0.0, r.elapsed - passed * static_cast<double>(r.duration));
  }
  const float u = r.duration > 0 ? static_cast<float>(r.elapsed / r.duration) : 1.0f;
  r.apply(Evaluate(r.ease, u, r.duration));
}

void TweenSystem::Complete(Record& r) {
  // Dead before any callback runs: a Kill from inside them finds nothing left to do.
  r.alive = false;
  if (r.apply) r.apply(1.0f);
  // Moved out: the callback may replace this tween's own settings or start new tweens.
  std::function<void()> done = std::move(r.onComplete);
  r.onComplete = nullptr;
  if (done) done();
}

void TweenSystem::Kill(const Tween& t, bool complete) {
  Record* r = Find(t);
  if (!r || !r->alive) return;
  if (!TargetAlive(r->target, r->targetKind)) {
    r->alive = false;
    return;
  }
  if (complete) {
    Complete(*r);
  } else {
    r->alive = false;
  }
}

void TweenSystem::Compact() {
  // First unlist the dead, then drop their callbacks: a callback's destructor may start or kill
  // tweens, which must not meet the list half erased.
  std::erase_if(order_, [this](std::uint32_t slot) {
    if (slots_[slot]->alive) return false;
    dying_.push_back(slot);
    return true;
  });
  for (std::size_t i = 0; i < dying_.size(); ++i) {
    Record& r = *slots_[dying_[i]];
    std::function<void(float)> apply = std::move(r.apply);
    std::function<void()> done = std::move(r.onComplete);
    r.apply = nullptr;
    r.onComplete = nullptr;
    r.serial = 0;
  }
  for (std::uint32_t slot : dying_) free_.push_back(slot);
  dying_.clear();
}

std::size_t TweenSystem::ActiveCount() const {
  return static_cast<std::size_t>(std::count_if(order_.begin(), order_.end(), [this](std::uint32_t s) {
    const Record& r = *slots_[s];
    return r.alive && TargetAlive(r.target, r.targetKind);
  }));
}

TweenSystem::Record* TweenSystem::Find(const Tween& t) {
  if (t.serial_ == 0 || t.slot_ >= slots_.size()) return nullptr;
  Record& r = *slots_[t.slot_];
  return r.serial == t.serial_ ? &r : nullptr;
}

const TweenSystem::Record* TweenSystem::Find(const Tween& t) const {
  return const_cast<TweenSystem*>(this)->Find(t);
}

bool TweenSystem::TargetAlive(ObjectId target, TargetKind kind) {
  if (kind == TargetKind::None) return true;
  Object* o = Object::Resolve(target);
  if (!o) return false;
  const GameObject* g = kind == TargetKind::GameObject  ? static_cast<GameObject*>(o)
                        : kind == TargetKind::Component ? &static_cast<Component*>(o)->GetGameObject()
                                                        : nullptr;
  // Destroying a parent takes the children with it at the end of the frame.
  for (; g; g = g->ParentObject())
    if (g->IsDestroying()) return false;
  return true;
}

std::string_view TweenSystem::TargetName(const Record& r) const {
  Object* o = Object::Resolve(r.target);
  if (o && r.targetKind == TargetKind::GameObject) return static_cast<GameObject*>(o)->Name();
  if (o && r.targetKind == TargetKind::Component) return static_cast<Component*>(o)->Name();
  return "tween";
}

}  // namespace engine
