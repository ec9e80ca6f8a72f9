/*
 * Ties a component's life to one body in the physics world. The first activation only hands the
 * collider to the physics system; CreateBody later turns the settings gathered by Desc into a
 * body. After that, deactivating and activating switch the same body off and on, and destruction
 * removes it.
 */
#include "engine/physics/Collider.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/Rigidbody.h"

namespace engine {

namespace {
// Mirrored objects have negative scale factors, while radii and extents must stay positive.
Vec3 Abs(Vec3 v) { return {std::fabs(v.x), std::fabs(v.y), std::fabs(v.z)}; }
}  // namespace

PhysicsSystem* Collider::System() { return Engine::Current().GetSystem<PhysicsSystem>(); }

void Collider::OnActivated() {
  PhysicsSystem* system = System();
  if (!system) return;
  PhysicsWorld& world = system->World();
  Transform& t = GetTransform();
  if (!body_.IsNull() && world.IsValid(body_)) {
    // The existing body is moved before it is enabled, so it does not rejoin at the pose it had
    // when switched off. Shape, mass and material are not read again here.
    world.SetPose(body_, t.Position(), t.Rotation());
    world.SetEnabled(body_, true);
    bodyEnabled_ = true;
    syncedVersion_ = t.Version();
    return;
  }
  // Built later rather than now: a Rigidbody added after the collider, or a size, material or
  // layer set right after AddComponent, would otherwise be missed for good.
  body_ = {};
  system->Add(*this);
}

BodyDesc Collider::Desc() const {
  const Transform& t = GetTransform();
  BodyDesc desc;
  desc.shape = Shape();
  const Rigidbody* rb = GetComponent<Rigidbody>();
  // Without a Rigidbody the mass is 0, which makes the body static.
  desc.mass = rb ? rb->mass : 0.0f;
  desc.kinematic = rb && rb->isKinematic;
  desc.useGravity = !rb || rb->useGravity;
  desc.lockToPlaneZ = rb && rb->lockToPlaneZ;
  desc.linearDamping = rb ? std::clamp(rb->drag, 0.0f, 1.0f) : 0.0f;
  desc.angularDamping = rb ? std::clamp(rb->angularDrag, 0.0f, 1.0f) : 0.0f;
  desc.restitution = material.bounciness;
  desc.friction = material.friction;
  desc.layer = GetGameObject().Layer();
  desc.userId = Id().Packed();
  desc.position = t.Position();
  desc.rotation = t.Rotation();
  return desc;
}

void Collider::CreateBody(PhysicsSystem& system) {
  PhysicsWorld& world = system.World();
  Transform& t = GetTransform();
  const BodyDesc desc = Desc();
  const Rigidbody* rb = GetComponent<Rigidbody>();
  body_ = world.AddBody(desc);
  bodyEnabled_ = desc.enabled;
  // Records which transform version and layer the body was built from, so later changes can be
  // detected by comparison.
  syncedVersion_ = t.Version();
  syncedLayer_ = desc.layer;
  simulated_ = !desc.kinematic && desc.mass > 0;
  // BodyDesc has no velocity fields, so the Rigidbody's pending velocities are applied once the
  // body exists. A kinematic body takes its velocity from SetPose instead.
  if (rb && !desc.kinematic) {
    world.SetLinearVelocity(body_, rb->pendingVelocity_);
    world.SetAngularVelocity(body_, rb->pendingAngular_);
  }
}

void Collider::OnDeactivated() {
  PhysicsSystem* system = System();
  // Disabled rather than removed, so that OnActivated can find and reuse the body.
  if (system && !body_.IsNull() && system->World().IsValid(body_)) system->World().SetEnabled(body_, false);
  bodyEnabled_ = false;
}

void Collider::OnDestroyed() {
  PhysicsSystem* system = System();
  if (!system) return;
  // Runs even when there is no body, since OnActivated may have added this collider before one was
  // built.
  system->Remove(*this);
  if (!body_.IsNull() && system->World().IsValid(body_)) system->World().RemoveBody(body_);
  body_ = {};
}

ShapeDesc SphereCollider::Shape() const {
  Vec3 s = Abs(GetTransform().LossyScale());
  // A sphere cannot stretch, so the largest axis decides: radius 0.5 at scale (1, 2, -3) becomes
  // 1.5.
  return ShapeDesc::Sphere(radius * std::max({s.x, s.y, s.z}));
}

ShapeDesc BoxCollider::Shape() const {
  Vec3 s = Abs(GetTransform().LossyScale());
  // size is the full edge length and the shape takes half extents, hence the 0.5.
  return ShapeDesc::Box(Vec3::Scale(size, s) * 0.5f);
}

ShapeDesc CompoundCollider::Shape() const {
  Vec3 s = Abs(GetTransform().LossyScale());
  // Scales a copy; changing boxes itself would apply the scale again on each call.
  std::vector<CompoundBox> scaled = boxes;
  for (CompoundBox& b : scaled) {
    b.halfExtents = Vec3::Scale(b.halfExtents, s);
    b.position = Vec3::Scale(b.position, s);
  }
  return ShapeDesc::Compound(std::move(scaled));
}

}  // namespace engine
