// Camera: a perspective view of the world; rays through screen points and back.
#pragma once

#include "engine/core/Component.h"
#include "engine/math/Geometry.h"
#include "engine/math/Mat4.h"
#include "engine/math/Vec.h"

namespace engine {

class Camera : public Component {
 public:
  /// Vertical field of view in degrees.
  float fieldOfView = 60;
  float nearClipPlane = 0.3f;
  float farClipPlane = 1000;
  /// The main camera is the first active one with this set.
  bool isMain = true;

  /// The first active, enabled main camera, or null.
  static Camera* Main();

  /// Ray from the near plane through a screen point (pixels, origin bottom left; z ignored).
  Ray ScreenPointToRay(Vec3 screen) const;
  /// Pixels (origin bottom left) and, in z, the distance in front of the camera.
  Vec3 WorldToScreenPoint(Vec3 world) const;

  /// For drawing: world to eye (right-handed, looking down -z) and eye to clip.
  Mat4 ViewMatrix() const;
  Mat4 ProjectionMatrix() const;
  float Aspect() const;
};

}  // namespace engine
