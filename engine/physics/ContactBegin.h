// Two bodies started touching during the last PhysicsWorld::Step.
#pragma once

#include <cstdint>

#include "engine/math/Vec.h"
#include "engine/physics/BodyId.h"

namespace engine {

struct ContactBegin {
  /// A is the body added (or last enabled) earlier of the two.
  BodyId bodyA;
  BodyId bodyB;
  uint64_t userIdA = 0;
  uint64_t userIdB = 0;
  /// Deepest contact point, in world space, on A's and on B's surface (for a compound body, of
  /// the first of its boxes found touching).
  Vec3 pointOnA;
  Vec3 pointOnB;
  /// Unit contact normal in world space, pointing from B towards A.
  Vec3 normalOnB;

  /// Midpoint of the two surface points.
  Vec3 Point() const { return (pointOnA + pointOnB) * 0.5f; }
};

}  // namespace engine
