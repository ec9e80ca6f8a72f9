/*
 * Solves Dot(normal, origin + e * direction) + distance = 0 for e, refusing planes behind the ray
 * or through its origin.
 */
#include "engine/math/Geometry.h"

#include <cmath>

namespace engine {

std::optional<float> Plane::Raycast(const Ray& ray) const {
  float vdot = Vec3::Dot(ray.direction, normal);
  float ndot = -Vec3::Dot(ray.origin, normal) - distance;
  if (std::fabs(vdot) < 1e-12f) return std::nullopt;  // parallel
  float e = ndot / vdot;
  if (e <= 0) return std::nullopt;
  return e;
}

}  // namespace engine
