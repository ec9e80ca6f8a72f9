// Rigidbody: makes the object's collider a dynamic (or kinematic) body.
#pragma once

#include "engine/core/Component.h"
#include "engine/math/Vec.h"

namespace engine {

class Collider;
class PhysicsWorld;

class Rigidbody : public Component {
 public:
  float mass = 1;
  /// Moved only by its transform; pushes dynamic bodies it meets.
  bool isKinematic = false;
  bool useGravity = true;
  /// Keeps the body on the plane z = 0 of its start: moves in x/y, turns about z.
  bool lockToPlaneZ = false;
  float drag = 0;
  float angularDrag = 0.05f;

  /// m/s; setting it on a body not yet in the world applies once it is.
  Vec3 Velocity() const;
  void SetVelocity(Vec3 v);
  /// rad/s.
  Vec3 AngularVelocity() const;
  void SetAngularVelocity(Vec3 v);

 private:
  friend class PhysicsSystem;
  friend class Collider;
  /// The collider whose body is in the world (and that world), or null before it is built.
  Collider* BodyCollider(PhysicsWorld*& world) const;
  Vec3 pendingVelocity_{};
  Vec3 pendingAngular_{};
};

}  // namespace engine
