#include "engine/physics/PhysicsSystem.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/Failure.h"
#include "engine/core/GameObject.h"
#include "engine/core/Prefetch.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Rigidbody.h"

namespace engine {

namespace {
Collider* ColliderOf(std::uint64_t userId) {
  return dynamic_cast<Collider*>(Object::Resolve(ObjectId::FromPacked(userId)));
}

void Tell(GameObject& target, const Collision& collision) {
  // Index loop: a handler may add components; a disabled one is skipped.
  for (std::size_t i = 0; i < target.Components().size(); ++i) {
    Component& c = *target.Components()[i];
    if (!c.HasContactHook() || !c.IsActiveAndEnabled()) continue;
    Failure::Guard([&] { return std::string_view(target.Name()); }, [&] { c.OnContactBegin(collision); });
  }
}

PhysicsSystem* RunningSystem() { return Engine::Current().GetSystem<PhysicsSystem>(); }
}  // namespace

void PhysicsSystem::Add(Collider& c) {
  if (c.order_ == 0) {
    c.order_ = nextOrder_++;
    colliders_.push_back(&c);
    c.GetTransform().Watch(moves_);
  }
  if (!c.awaitingBody_) {
    c.awaitingBody_ = true;
    unbuilt_.push_back(&c);
  }
}

void PhysicsSystem::Unlist(Collider& c) {
  if (c.awaitingBody_) {
    c.awaitingBody_ = false;
    std::erase(unbuilt_, &c);
  }
  if (c.order_ == 0) return;
  c.order_ = 0;
  std::erase(colliders_, &c);
  c.GetTransform().Unwatch(moves_);
}

void PhysicsSystem::Remove(Collider& c) {
  Unlist(c);
  // Every slot: a collider built again after its body was lost is listed under both.
  std::replace(bySlot_.begin(), bySlot_.end(), &c, static_cast<Collider*>(nullptr));
}

Collider* PhysicsSystem::ColliderOfBody(BodyId id) const {
  if (id.index >= bySlot_.size()) return nullptr;
  Collider* c = bySlot_[id.index];
  return c && c->body_ == id ? c : nullptr;
}

void PhysicsSystem::CreatePendingBodies() {
  if (unbuilt_.empty()) return;
  // In the order the colliders came, as the world has always had its bodies added.
  std::sort(unbuilt_.begin(), unbuilt_.end(),
            [](const Collider* a, const Collider* b) { return a->order_ < b->order_; });
  // Index loop: building may add colliders (at the end: they came last), and built or failed
  // ones leave the list; an inactive one waits on it.
  for (std::size_t i = 0; i < unbuilt_.size();) {
    Collider* c = unbuilt_[i];
    if (!c->IsActiveAndEnabled() || c->GetGameObject().IsDestroying()) {
      ++i;
      continue;
    }
    // One bad shape must not stop the world; activating the object again retries.
    const bool built = Failure::Guard(c->Name(), [&] { c->CreateBody(*this); });
    // Listed by slot as soon as the body exists, as its id named it before: contacts find it.
    if (!c->body_.IsNull()) {
      if (bySlot_.size() <= c->body_.index) bySlot_.resize(c->body_.index + 1, nullptr);
      bySlot_[c->body_.index] = c;
    }
    if (!built) {
      Unlist(*c);
      continue;
    }
    c->awaitingBody_ = false;
    unbuilt_.erase(unbuilt_.begin() + static_cast<std::ptrdiff_t>(i));
  }
}

void PhysicsSystem::OnFixedStep(float dt) {
  CreatePendingBodies();
  SyncToWorld();
  world_.Step(dt);
  SyncFromWorld();
  DispatchContacts();
}

void PhysicsSystem::SyncToWorld() {
  // Transforms moved by code since the last step move their bodies; objects that changed layer
  // move theirs to the new layer. Only those are visited, in the order their colliders came, as
  // Bullet has always seen such moves.
  moves_.Take(moved_);
  movedColliders_.clear();
  for (Transform* t : moved_)
    for (const auto& component : t->GetGameObject().Components())
      if (auto* c = dynamic_cast<Collider*>(component.get()); c && c->order_ != 0)
        movedColliders_.push_back(c);
  std::sort(movedColliders_.begin(), movedColliders_.end(),
            [](const Collider* a, const Collider* b) { return a->order_ < b->order_; });
  for (Collider* c : movedColliders_) {
    // Not built yet, or pooled: building or enabling the body again reads the transform then.
    if (c->body_.IsNull() || !c->bodyEnabled_) continue;
    Transform& t = c->GetTransform();
    const int layer = c->GetGameObject().Layer();
    const bool moved = t.Version() != c->syncedVersion_;
    if (!moved && layer == c->syncedLayer_) continue;
    // A body disabled in the world directly is moved once it is back.
    if (!world_.IsEnabled(c->body_)) {
      moves_.List(t);
      continue;
    }
    if (moved) {
      world_.SetPose(c->body_, t.Position(), t.Rotation());
      c->syncedVersion_ = t.Version();
    }
    if (layer != c->syncedLayer_) {
      world_.SetLayer(c->body_, layer);
      c->syncedLayer_ = layer;
    }
  }
}

void PhysicsSystem::PrefetchAhead(std::size_t i) const {
  // Each body's objects lie apart in memory, and a step pushes them out of the cache: the
  // colliders a few ahead are asked for, then what the loop reads of them, so the loads overlap.
  constexpr std::size_t COLLIDERS_AHEAD = 6, OBJECTS_AHEAD = 3;
  const std::size_t n = colliders_.size();
  if (i + COLLIDERS_AHEAD < n) Prefetch(colliders_[i + COLLIDERS_AHEAD], sizeof(Collider));
  if (i + OBJECTS_AHEAD < n) {
    const Collider* ahead = colliders_[i + OBJECTS_AHEAD];
    Prefetch(&ahead->GetTransform(), 128);  // what the steps read and write: the first two lines
    world_.PrefetchPose(ahead->body_);
  }
}

void PhysicsSystem::SyncFromWorld() {
  const std::size_t n = colliders_.size();
  Pose p;
  for (std::size_t i = 0; i < n; ++i) {
    PrefetchAhead(i);
    Collider* c = colliders_[i];
    if (!c->simulated_ || !c->bodyEnabled_ || c->body_.IsNull() || !world_.GetPoseIfEnabled(c->body_, p))
      continue;
    Transform& t = c->GetTransform();
    // A body at rest (asleep in a pile) leaves its transform, and the tree below it, alone.
    // Position first: under the pool it is the cheaper test, and a ball in flight moves.
    if (t.Position() == p.position && t.Rotation() == p.rotation) continue;
    moves_.quiet = &t;  // its body is where it goes: nothing to move back before the next step
    t.SetPositionAndRotation(p.position, p.rotation);
    c->syncedVersion_ = t.Version();
  }
  moves_.quiet = nullptr;
}

void PhysicsSystem::DispatchContacts() {
  for (const ContactBegin& b : world_.ContactBegins()) {
    if (!world_.IsEnabled(b.bodyA) || !world_.IsEnabled(b.bodyB)) continue;
    Collider* a = ColliderOfBody(b.bodyA);
    Collider* other = ColliderOfBody(b.bodyB);
    if (!a || !other) continue;
    const Vec3 point = b.Point();
    Tell(a->GetGameObject(), {&other->GetTransform(), &other->GetGameObject(), point, b.normalOnB});
    // A body disabled by a handler gets no further contacts this step.
    if (!world_.IsEnabled(b.bodyA) || !world_.IsEnabled(b.bodyB)) continue;
    Tell(other->GetGameObject(), {&a->GetTransform(), &a->GetGameObject(), point, -b.normalOnB});
  }
}

int Physics::NameToLayer(std::string_view name) {
  PhysicsSystem* s = RunningSystem();
  return s ? s->Layers().NameToLayer(name) : -1;
}

namespace {
// A cast in an engine without physics hits nothing; that is said once, not at every press.
PhysicsSystem* SystemForCasts() {
  Engine& engine = Engine::Current();
  PhysicsSystem* s = engine.GetSystem<PhysicsSystem>();
  if (!s)
    engine.ReportOnce("Physics: Failed to cast: the engine has no physics system, so casts hit nothing.");
  return s;
}

std::optional<RaycastHit> ToHit(const std::optional<CastHit>& h) {
  if (!h) return std::nullopt;
  Collider* c = ColliderOf(h->userId);
  if (!c) return std::nullopt;
  return RaycastHit{&c->GetTransform(), h->point, h->normal, h->distance};
}
}  // namespace

std::optional<RaycastHit> Physics::SphereCast(Vec3 origin, float radius, Vec3 direction, float maxDistance,
                                              std::uint32_t layerMask) {
  PhysicsSystem* s = SystemForCasts();
  if (!s) return std::nullopt;
  s->CreatePendingBodies();
  return ToHit(s->World().SphereCast(origin, radius, direction, maxDistance, layerMask));
}

std::optional<RaycastHit> Physics::Raycast(Vec3 origin, Vec3 direction, float maxDistance,
                                           std::uint32_t layerMask) {
  PhysicsSystem* s = SystemForCasts();
  if (!s) return std::nullopt;
  s->CreatePendingBodies();
  return ToHit(s->World().Raycast(origin, direction, maxDistance, layerMask));
}

}  // namespace engine
