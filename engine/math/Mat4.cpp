/*
 * Builds and applies 4x4 transforms that act on column vectors, so in a product the right-hand
 * matrix takes effect first. TRS composes an object's placement, the two projections map a view
 * volume to clip space, and Inverse undoes an invertible matrix. TRS fills the column-major array
 * directly, so it depends on the storage order that At hides elsewhere.
 */
#include "engine/math/Mat4.h"

#include <cmath>
#include <numbers>

namespace engine {

// Each of the first three columns is a scaled axis after rotation and the fourth is the
// translation, so a point is scaled first, then rotated, then moved.
Mat4 Mat4::TRS(Vec3 t, Quat r, Vec3 s) {
  Mat4 out;
  Vec3 cx = r * Vec3{s.x, 0, 0};
  Vec3 cy = r * Vec3{0, s.y, 0};
  Vec3 cz = r * Vec3{0, 0, s.z};
  float v[16] = {cx.x, cx.y, cx.z, 0, cy.x, cy.y, cy.z, 0, cz.x, cz.y, cz.z, 0, t.x, t.y, t.z, 1};
  for (int i = 0; i < 16; ++i) out.m[i] = v[i];
  return out;
}

// Applies o first, then this matrix. The sums go into a separate result because both operands are
// still being read.
Mat4 Mat4::operator*(const Mat4& o) const {
  Mat4 r;
  for (int c = 0; c < 4; ++c)
    for (int row = 0; row < 4; ++row) {
      float s = 0;
      for (int k = 0; k < 4; ++k) s += At(row, k) * o.At(k, c);
      r.At(row, c) = s;
    }
  return r;
}

Vec4 Mat4::operator*(Vec4 v) const {
  return {At(0, 0) * v.x + At(0, 1) * v.y + At(0, 2) * v.z + At(0, 3) * v.w,
          At(1, 0) * v.x + At(1, 1) * v.y + At(1, 2) * v.z + At(1, 3) * v.w,
          At(2, 0) * v.x + At(2, 1) * v.y + At(2, 2) * v.z + At(2, 3) * v.w,
          At(3, 0) * v.x + At(3, 1) * v.y + At(3, 2) * v.z + At(3, 3) * v.w};
}

Vec3 Mat4::MultiplyPoint(Vec3 p) const {
  Vec4 r = (*this) * Vec4{p.x, p.y, p.z, 1};
  // A w of almost zero has no finite point to divide to; the coordinates are then returned
  // undivided.
  float w = std::fabs(r.w) > 1e-12f ? r.w : 1.0f;
  return {r.x / w, r.y / w, r.z / w};
}

// With w = 0 the translation column drops out, so directions and offsets are rotated and scaled
// but not moved.
Vec3 Mat4::MultiplyVector(Vec3 v) const {
  Vec4 r = (*this) * Vec4{v.x, v.y, v.z, 0};
  return {r.x, r.y, r.z};
}

Mat4 Mat4::InverseAffine() const { return Inverse(); }

Mat4 Mat4::Perspective(float fovYDeg, float aspect, float n, float f) {
  // Dividing by 360 halves the angle and converts it to radians in one step: a 90 degree field of
  // view gives 1 / tan(45 degrees) = 1.
  float t = 1.0f / std::tan(fovYDeg * std::numbers::pi_v<float> / 360.0f);
  Mat4 r;
  // A new Mat4 is the identity; a 1 left at (3, 3) would be added to w and spoil the perspective
  // divide.
  for (float& x : r.m) x = 0;
  r.At(0, 0) = t / aspect;
  r.At(1, 1) = t;
  // With n = 1 and f = 3 this row is -2 and -3: z = -1 gives -1 / 1 = -1 and z = -3 gives 3 / 3 =
  // 1, the two ends of clip range.
  r.At(2, 2) = -(f + n) / (f - n);
  r.At(2, 3) = -2.0f * f * n / (f - n);
  // Makes w equal to -z, so the camera looks along -z and distant points shrink.
  r.At(3, 2) = -1.0f;
  return r;
}

// Keeps the identity's last row, so w stays 1 and size does not change with depth. With l = 0 and
// rt = 4 the x scale is 0.5 and the offset -1, taking 0 to -1 and 4 to 1. Each pair of bounds must
// differ, or the divisions have a zero divisor.
Mat4 Mat4::Ortho(float l, float rt, float b, float t, float n, float f) {
  Mat4 r;
  r.At(0, 0) = 2.0f / (rt - l);
  r.At(1, 1) = 2.0f / (t - b);
  r.At(2, 2) = -2.0f / (f - n);
  r.At(0, 3) = -(rt + l) / (rt - l);
  r.At(1, 3) = -(t + b) / (t - b);
  r.At(2, 3) = -(f + n) / (f - n);
  return r;
}

// Computes the transposed cofactors, then divides them by the determinant. The index pattern suits
// row-major and column-major storage alike, because the inverse of a transpose is the transpose of
// the inverse.
Mat4 Mat4::Inverse() const {
  // Cofactor expansion (from the classic MESA gluInvertMatrix layout).
  const float* a = m;
  float inv[16];
  inv[0] = a[5] * a[10] * a[15] - a[5] * a[11] * a[14] - a[9] * a[6] * a[15] + a[9] * a[7] * a[14] +
           a[13] * a[6] * a[11] - a[13] * a[7] * a[10];
  inv[4] = -a[4] * a[10] * a[15] + a[4] * a[11] * a[14] + a[8] * a[6] * a[15] - a[8] * a[7] * a[14] -
           a[12] * a[6] * a[11] + a[12] * a[7] * a[10];
  inv[8] = a[4] * a[9] * a[15] - a[4] * a[11] * a[13] - a[8] * a[5] * a[15] + a[8] * a[7] * a[13] +
           a[12] * a[5] * a[11] - a[12] * a[7] * a[9];
  inv[12] = -a[4] * a[9] * a[14] + a[4] * a[10] * a[13] + a[8] * a[5] * a[14] - a[8] * a[6] * a[13] -
            a[12] * a[5] * a[10] + a[12] * a[6] * a[9];
  inv[1] = -a[1] * a[10] * a[15] + a[1] * a[11] * a[14] + a[9] * a[2] * a[15] - a[9] * a[3] * a[14] -
           a[13] * a[2] * a[11] + a[13] * a[3] * a[10];
  inv[5] = a[0] * a[10] * a[15] - a[0] * a[11] * a[14] - a[8] * a[2] * a[15] + a[8] * a[3] * a[14] +
           a[12] * a[2] * a[11] - a[12] * a[3] * a[10];
  inv[9] = -a[0] * a[9] * a[15] + a[0] * a[11] * a[13] + a[8] * a[1] * a[15] - a[8] * a[3] * a[13] -
           a[12] * a[1] * a[11] + a[12] * a[3] * a[9];
  inv[13] = a[0] * a[9] * a[14] - a[0] * a[10] * a[13] - a[8] * a[1] * a[14] + a[8] * a[2] * a[13] +
            a[12] * a[1] * a[10] - a[12] * a[2] * a[9];
  inv[2] = a[1] * a[6] * a[15] - a[1] * a[7] * a[14] - a[5] * a[2] * a[15] + a[5] * a[3] * a[14] +
           a[13] * a[2] * a[7] - a[13] * a[3] * a[6];
  inv[6] = -a[0] * a[6] * a[15] + a[0] * a[7] * a[14] + a[4] * a[2] * a[15] - a[4] * a[3] * a[14] -
           a[12] * a[2] * a[7] + a[12] * a[3] * a[6];
  inv[10] = a[0] * a[5] * a[15] - a[0] * a[7] * a[13] - a[4] * a[1] * a[15] + a[4] * a[3] * a[13] +
            a[12] * a[1] * a[7] - a[12] * a[3] * a[5];
  inv[14] = -a[0] * a[5] * a[14] + a[0] * a[6] * a[13] + a[4] * a[1] * a[14] - a[4] * a[2] * a[13] -
            a[12] * a[1] * a[6] + a[12] * a[2] * a[5];
  inv[3] = -a[1] * a[6] * a[11] + a[1] * a[7] * a[10] + a[5] * a[2] * a[11] - a[5] * a[3] * a[10] -
           a[9] * a[2] * a[7] + a[9] * a[3] * a[6];
  inv[7] = a[0] * a[6] * a[11] - a[0] * a[7] * a[10] - a[4] * a[2] * a[11] + a[4] * a[3] * a[10] +
           a[8] * a[2] * a[7] - a[8] * a[3] * a[6];
  inv[11] = -a[0] * a[5] * a[11] + a[0] * a[7] * a[9] + a[4] * a[1] * a[11] - a[4] * a[3] * a[9] -
            a[8] * a[1] * a[7] + a[8] * a[3] * a[5];
  inv[15] = a[0] * a[5] * a[10] - a[0] * a[6] * a[9] - a[4] * a[1] * a[10] + a[4] * a[2] * a[9] +
            a[8] * a[1] * a[6] - a[8] * a[2] * a[5];
  float det = a[0] * inv[0] + a[1] * inv[4] + a[2] * inv[8] + a[3] * inv[12];
  Mat4 r;
  // A matrix with almost no determinant, such as one with a zero scale on an axis, yields the
  // identity instead of infinities, so callers get no signal that inversion failed.
  if (std::fabs(det) < 1e-20f) return r;
  float id = 1.0f / det;
  for (int i = 0; i < 16; ++i) r.m[i] = inv[i] * id;
  return r;
}

}  // namespace engine
