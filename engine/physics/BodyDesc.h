// Everything a PhysicsWorld needs to create a body; defaults give a 1 kg dynamic unit sphere.
#pragma once

#include <cstdint>

#include "engine/math/Quat.h"
#include "engine/math/Vec.h"
#include "engine/physics/ShapeDesc.h"

namespace engine {

struct BodyDesc {
  ShapeDesc shape;
  /// Kilograms >= 0; 0 makes a static body unless kinematic (kept for a later SetKinematic).
  float mass = 1;
  /// Moved only by SetPose; pushes dynamic bodies with the velocity of its motion, ignores forces.
  bool kinematic = false;
  bool useGravity = true;
  /// Keeps the body on its starting z plane: moves in x/y only and turns about z only.
  bool lockToPlaneZ = false;
  /// Bounciness 0..1; a contact bounces with the product of both bodies' values.
  float restitution = 0;
  /// Friction coefficient >= 0; a contact uses the product of both bodies' values.
  float friction = 0.5f;
  /// Fraction of linear / angular velocity lost per second, 0..1.
  float linearDamping = 0;
  float angularDamping = 0;
  /// PhysicsLayers index 0..31; used by casts only, every layer collides with every other.
  int layer = 0;
  /// The caller's own id (e.g. its component), handed back in contacts and cast hits.
  uint64_t userId = 0;
  Vec3 position;
  Quat rotation;
  /// A disabled body takes part in nothing: no motion, no contacts, not found by casts.
  bool enabled = true;
};

}  // namespace engine
