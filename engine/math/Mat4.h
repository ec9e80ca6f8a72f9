// Column-major 4x4 matrix for cameras and drawing.
#pragma once

#include "engine/math/Quat.h"
#include "engine/math/Vec.h"

namespace engine {

struct Mat4 {
  float m[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};  ///< column-major

  static Mat4 Identity() { return {}; }
  static Mat4 TRS(Vec3 t, Quat r, Vec3 s);
  /// Right-handed view looking along +z is the caller's business; this is a plain inverse.
  Mat4 InverseAffine() const;
  /// OpenGL-style perspective (clip z in [-1, 1]); fovY in degrees.
  static Mat4 Perspective(float fovYDeg, float aspect, float zNear, float zFar);
  static Mat4 Ortho(float left, float right, float bottom, float top, float zNear, float zFar);
  Mat4 operator*(const Mat4& o) const;
  Vec4 operator*(Vec4 v) const;
  Vec3 MultiplyPoint(Vec3 p) const;  ///< with perspective divide
  Vec3 MultiplyVector(Vec3 v) const;
  Mat4 Inverse() const;
  float& At(int row, int col) { return m[col * 4 + row]; }
  float At(int row, int col) const { return m[col * 4 + row]; }
};

}  // namespace engine
