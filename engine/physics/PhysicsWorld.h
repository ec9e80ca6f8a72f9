// One physics world over Bullet: bodies, one fixed step per Step(), contact begins, casts.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "engine/math/Quat.h"
#include "engine/math/Vec.h"
#include "engine/physics/BodyDesc.h"
#include "engine/physics/BodyId.h"
#include "engine/physics/CastHit.h"
#include "engine/physics/ContactBegin.h"
#include "engine/physics/PhysicsLayers.h"
#include "engine/physics/Pose.h"

namespace engine {

/// Worlds share no state, so several may live (and step) side by side. Every call taking a
/// BodyId throws std::invalid_argument for an id that names no body (null or removed).
/// Two fresh worlds given the same calls in the same order give bitwise-identical results.
class PhysicsWorld {
 public:
  PhysicsWorld();
  ~PhysicsWorld();
  PhysicsWorld(const PhysicsWorld&) = delete;
  PhysicsWorld& operator=(const PhysicsWorld&) = delete;

  /// m/s²; (0, -9.81, 0) by default.
  void SetGravity(Vec3 gravity);
  Vec3 Gravity() const;

  /// Throws std::invalid_argument for a bad shape, mass or layer (message names desc.userId).
  BodyId AddBody(const BodyDesc& desc);
  /// Frees the body at once; its id then names nothing. Safe while dispatching ContactBegins().
  void RemoveBody(BodyId id);
  /// True while `id` names a body that has not been removed.
  bool IsValid(BodyId id) const;
  /// Number of bodies added and not removed, enabled or not.
  std::size_t BodyCount() const;

  /// False for a disabled body and for an id that names no body (no throw).
  bool IsEnabled(BodyId id) const;
  /// Re-enabling counts as a new body for contacts: bodies it touches then give a new begin.
  void SetEnabled(BodyId id, bool enabled);

  /// Kinematic: the target of the next Step, which moves the body there with the matching
  /// velocity so it pushes what it meets. Dynamic and static: a teleport that wakes the bodies
  /// around the old and new place; a dynamic body keeps its velocity.
  void SetPose(BodyId id, Vec3 position, Quat rotation);
  /// For a kinematic body, the last pose given to SetPose (or AddBody).
  Pose GetPose(BodyId id) const;
  /// The pose of an enabled body in `pose`; false, leaving it alone, for a disabled or gone one.
  bool GetPoseIfEnabled(BodyId id, Pose& pose) const;
  /// Asks the memory for the body's pose ahead of GetPoseIfEnabled; any id will do.
  void PrefetchPose(BodyId id) const;

  /// m/s. Ignored by static and kinematic bodies (a kinematic body's velocity comes from SetPose).
  void SetLinearVelocity(BodyId id, Vec3 velocity);
  Vec3 GetLinearVelocity(BodyId id) const;
  /// rad/s about each world axis; ignored by static and kinematic bodies.
  void SetAngularVelocity(BodyId id, Vec3 velocity);
  Vec3 GetAngularVelocity(BodyId id) const;
  /// Newtons through the centre of mass, applied during the next Step only (dynamic bodies).
  void AddForce(BodyId id, Vec3 force);
  /// N·s through the centre of mass, changes the velocity at once (dynamic bodies).
  void AddImpulse(BodyId id, Vec3 impulse);

  void SetMaterial(BodyId id, float restitution, float friction);
  void SetDamping(BodyId id, float linearDamping, float angularDamping);
  /// 0..31; affects casts only.
  void SetLayer(BodyId id, int layer);
  int GetLayer(BodyId id) const;
  uint64_t GetUserId(BodyId id) const;
  /// Switching keeps the pose; a body turned kinematic stops, one turned dynamic starts at rest.
  void SetKinematic(BodyId id, bool kinematic);
  bool IsKinematic(BodyId id) const;
  /// Kilograms >= 0; 0 makes a non-kinematic body static, > 0 makes a static body dynamic.
  void SetMass(BodyId id, float mass);
  float GetMass(BodyId id) const;
  void SetUseGravity(BodyId id, bool useGravity);
  /// Locks motion to the body's current z plane (see BodyDesc::lockToPlaneZ).
  void SetLockToPlaneZ(BodyId id, bool lock);

  /// Exactly one fixed step of `dt` seconds (> 0), then the contact diff behind ContactBegins().
  /// The wrapper allocates nothing once its buffers fit the scene (Bullet's pools rarely grow).
  void Step(float dt);
  /// Pairs that started touching in the last Step, one entry per pair, in an order that
  /// repeats exactly in a fresh world given the same calls. The list stays valid until the
  /// next Step; a handler may add, remove or disable bodies while the caller walks it, but
  /// must not call Step. Skip entries whose body is no longer IsEnabled() if a handler
  /// disabled or removed it.
  const std::vector<ContactBegin>& ContactBegins() const;

  /// Sweeps a sphere from `origin` along `direction` (need not be unit length) up to
  /// `maxDistance` metres and returns the closest enabled body on a layer in `layerMask`.
  /// A body the sphere already overlaps at the origin is hit at distance 0.
  std::optional<CastHit> SphereCast(Vec3 origin, float radius, Vec3 direction, float maxDistance,
                                    uint32_t layerMask = PhysicsLayers::ALL) const;
  /// Closest enabled body on a layer in `layerMask` along the ray; a ray starting inside a
  /// body does not hit that body.
  std::optional<CastHit> Raycast(Vec3 origin, Vec3 direction, float maxDistance,
                                 uint32_t layerMask = PhysicsLayers::ALL) const;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl;
};

}  // namespace engine
