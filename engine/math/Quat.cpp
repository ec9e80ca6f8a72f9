/*
 * Converts between Euler angles in degrees and quaternions, and composes and applies rotations. As
 * with matrices, the right-hand factor of a product acts first, and EulerAngles relies on the
 * exact order that Euler multiplies in.
 */
#include "engine/math/Quat.h"

#include <algorithm>
#include <numbers>

namespace engine {

namespace {
constexpr float DEG2RAD = std::numbers::pi_v<float> / 180.0f;
constexpr float RAD2DEG = 180.0f / std::numbers::pi_v<float>;

// fmod keeps the sign of its input, so -90 stays -90 and the added turn makes it 270.
float Wrap360(float deg) {
  float r = std::fmod(deg, 360.0f);
  if (r < 0) r += 360.0f;
  // fmod of a tiny negative can round up to exactly 360.
  return r >= 360.0f ? 0.0f : r;
}
}  // namespace

Quat Quat::AngleAxis(float degrees, Vec3 axis) {
  Vec3 n = axis.Normalized();
  float h = degrees * DEG2RAD * 0.5f;
  float s = std::sin(h);
  return {n.x * s, n.y * s, n.z * s, std::cos(h)};
}

Quat Quat::Euler(float xDeg, float yDeg, float zDeg) {
  // Y * X * Z: z applied first, then x, then y.
  return AngleAxis(yDeg, {0, 1, 0}) * AngleAxis(xDeg, {1, 0, 0}) * AngleAxis(zDeg, {0, 0, 1});
}

Vec3 Quat::EulerAngles() const {
  // Decomposition of R = Ry * Rx * Rz.
  float sinX = 2.0f * (w * x - y * z);
  // Rounding can push the value just past 1, where asin would return NaN.
  sinX = std::clamp(sinX, -1.0f, 1.0f);
  float ex, ey, ez;
  // With x near +90 or -90 degrees, y and z turn about the same axis and cannot be told apart; z
  // is set to 0 and y carries the whole turn.
  if (std::fabs(sinX) > 0.99999f) {
    ex = std::asin(sinX);
    ey = std::atan2(-2.0f * (x * z - w * y), 1.0f - 2.0f * (y * y + z * z));
    ez = 0;
  } else {
    ex = std::asin(sinX);
    ey = std::atan2(2.0f * (x * z + w * y), 1.0f - 2.0f * (x * x + y * y));
    ez = std::atan2(2.0f * (x * y + w * z), 1.0f - 2.0f * (x * x + z * z));
  }
  return {Wrap360(ex * RAD2DEG), Wrap360(ey * RAD2DEG), Wrap360(ez * RAD2DEG)};
}

Quat Quat::operator*(const Quat& o) const {
  return {w * o.x + x * o.w + y * o.z - z * o.y, w * o.y - x * o.z + y * o.w + z * o.x,
          w * o.z + x * o.y - y * o.x + z * o.w, w * o.w - x * o.x - y * o.y - z * o.z};
}

// Gives the same result as q * v * conjugate(q) with two cross products, but only for a unit
// quaternion.
Vec3 Quat::operator*(Vec3 v) const {
  Vec3 q{x, y, z};
  Vec3 t = Vec3::Cross(q, v) * 2.0f;
  return v + t * w + Vec3::Cross(q, t);
}

Quat Quat::Normalized() const {
  float l = std::sqrt(x * x + y * y + z * z + w * w);
  return l > 0 ? Quat{x / l, y / l, z / l, w / l} : Quat{};
}

}  // namespace engine
