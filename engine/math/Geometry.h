// Rect, Ray and Plane.
#pragma once

#include <optional>

#include "engine/math/Vec.h"

namespace engine {

struct Rect {
  float x = 0, y = 0, width = 0, height = 0;
  constexpr bool Contains(Vec2 p) const {
    return p.x >= x && p.x <= x + width && p.y >= y && p.y <= y + height;
  }
  constexpr bool operator==(const Rect&) const = default;
};

struct Ray {
  Vec3 origin;
  Vec3 direction;  ///< unit length
  Vec3 GetPoint(float distance) const { return origin + direction * distance; }
};

/// The plane of points p with Dot(normal, p) + distance == 0.
struct Plane {
  Vec3 normal{0, 1, 0};
  float distance = 0;

  Plane() = default;
  Plane(Vec3 n, float d) : normal(n.Normalized()), distance(d) {}

  /// Distance along the ray to the plane when it is met in front of the origin.
  std::optional<float> Raycast(const Ray& ray) const;
  float GetDistanceToPoint(Vec3 p) const { return Vec3::Dot(normal, p) + distance; }
};

}  // namespace engine
