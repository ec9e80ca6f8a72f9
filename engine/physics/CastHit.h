// Closest body found by a PhysicsWorld ray or sphere cast.
#pragma once

#include <cstdint>

#include "engine/math/Vec.h"
#include "engine/physics/BodyId.h"

namespace engine {

struct CastHit {
  BodyId body;
  uint64_t userId = 0;
  /// World-space point on the hit body's surface.
  Vec3 point;
  /// Unit surface normal at the point, facing the cast.
  Vec3 normal;
  /// How far the ray (or the sphere's centre) travelled, metres, 0..maxDistance.
  float distance = 0;
};

}  // namespace engine
