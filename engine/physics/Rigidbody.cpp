#include "engine/physics/Rigidbody.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsSystem.h"

namespace engine {

Collider* Rigidbody::BodyCollider() const {
  Collider* c = GetComponent<Collider>();
  PhysicsSystem* system = PhysicsSystem::Current();
  if (!c || !system || c->Body().IsNull() || !system->World().IsValid(c->Body())) return nullptr;
  return c;
}

Vec3 Rigidbody::Velocity() const {
  if (Collider* c = BodyCollider()) return PhysicsSystem::Current()->World().GetLinearVelocity(c->Body());
  return pendingVelocity_;
}

void Rigidbody::SetVelocity(Vec3 v) {
  pendingVelocity_ = v;
  if (Collider* c = BodyCollider()) PhysicsSystem::Current()->World().SetLinearVelocity(c->Body(), v);
}

Vec3 Rigidbody::AngularVelocity() const {
  if (Collider* c = BodyCollider()) return PhysicsSystem::Current()->World().GetAngularVelocity(c->Body());
  return pendingAngular_;
}

void Rigidbody::SetAngularVelocity(Vec3 v) {
  pendingAngular_ = v;
  if (Collider* c = BodyCollider()) PhysicsSystem::Current()->World().SetAngularVelocity(c->Body(), v);
}

}  // namespace engine
