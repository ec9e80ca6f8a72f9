// Rotation quaternion (x, y, z, w) with Euler angles in degrees, applied Z, then X, then Y.
#pragma once

#include "engine/math/Vec.h"

namespace engine {

struct Quat {
  float x = 0, y = 0, z = 0, w = 1;

  constexpr Quat() = default;
  constexpr Quat(float x_, float y_, float z_, float w_) : x(x_), y(y_), z(z_), w(w_) {}

  static constexpr Quat Identity() { return {}; }
  /// Rotation by `degrees` about `axis` (need not be unit length).
  static Quat AngleAxis(float degrees, Vec3 axis);
  /// Euler angles in degrees; rotates about z first, then x, then y.
  static Quat Euler(float xDeg, float yDeg, float zDeg);
  static Quat Euler(Vec3 deg) { return Euler(deg.x, deg.y, deg.z); }
  /// Euler angles in degrees, each in [0, 360), inverse of Euler().
  Vec3 EulerAngles() const;

  Quat operator*(const Quat& o) const;
  Vec3 operator*(Vec3 v) const;
  Quat Inverse() const { return {-x, -y, -z, w}; }
  Quat Normalized() const;
  bool operator==(const Quat&) const = default;
};

}  // namespace engine
