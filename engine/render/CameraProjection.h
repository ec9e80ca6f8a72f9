// Camera matrices in the world's left-handed convention (x right, y up, z forward), and the
// screen mapping both ways. Screen pixels have their origin at the bottom left.
#pragma once

#include "engine/math/Geometry.h"
#include "engine/math/Mat4.h"
#include "engine/math/Quat.h"
#include "engine/math/Vec.h"

namespace engine {

struct CameraProjection {
  Mat4 view;        ///< world to OpenGL eye space (looking along -z)
  Mat4 projection;  ///< eye to clip space
  Vec2 viewport;    ///< pixels

  /// Perspective camera at `position` with `rotation` (it looks along its local +z).
  /// fovY in degrees, full vertical angle; near and far in world units.
  static CameraProjection Perspective(Vec3 position, Quat rotation, float fovYDeg, float zNear, float zFar,
                                      Vec2 viewport);

  /// World-to-eye matrix for a camera whose world matrix is `cameraWorld`:
  /// Scale(1, 1, -1) * Inverse(cameraWorld), since the world is left-handed and GL's eye looks
  /// along -z.
  static Mat4 ViewFromCameraWorld(const Mat4& cameraWorld);

  /// Screen pixels (x, y) of a world point, and z = its distance in front of the camera along
  /// the view axis (negative when behind).
  Vec3 WorldToScreen(Vec3 world) const;

  /// Ray through a screen pixel, starting on the near plane, unit direction, world space.
  Ray ScreenPointToRay(Vec2 screen) const;
};

}  // namespace engine
