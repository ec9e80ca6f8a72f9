/*
 * Routes velocity reads and writes to the physics body when it exists, and to pending fields until
 * then. Each accessor first asks BodyCollider for a live body.
 */
#include "engine/physics/Rigidbody.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsSystem.h"

namespace engine {

Collider* Rigidbody::BodyCollider(PhysicsWorld*& world) const {
  Collider* c = GetComponent<Collider>();
  PhysicsSystem* system = Collider::System();
  // Tested left to right, so nothing null is dereferenced; IsValid screens out removed ids, on
  // which the world's calls would throw. On failure `world` stays untouched.
  if (!c || !system || c->Body().IsNull() || !system->World().IsValid(c->Body())) return nullptr;
  world = &system->World();
  return c;
}

Vec3 Rigidbody::Velocity() const {
  PhysicsWorld* world = nullptr;
  if (Collider* c = BodyCollider(world)) return world->GetLinearVelocity(c->Body());
  return pendingVelocity_;
}

void Rigidbody::SetVelocity(Vec3 v) {
  // Stored even when a body exists, so Velocity() has a value to return without one.
  pendingVelocity_ = v;
  PhysicsWorld* world = nullptr;
  if (Collider* c = BodyCollider(world)) world->SetLinearVelocity(c->Body(), v);
}

Vec3 Rigidbody::AngularVelocity() const {
  PhysicsWorld* world = nullptr;
  if (Collider* c = BodyCollider(world)) return world->GetAngularVelocity(c->Body());
  return pendingAngular_;
}

void Rigidbody::SetAngularVelocity(Vec3 v) {
  pendingAngular_ = v;
  PhysicsWorld* world = nullptr;
  if (Collider* c = BodyCollider(world)) world->SetAngularVelocity(c->Body(), v);
}

}  // namespace engine
