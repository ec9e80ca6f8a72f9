/*
 * Finds the main camera and does the maths between world space and screen pixels. Rays, projected
 * points and matrices are worked out afresh on each call from the transform, the vertical field of
 * view in degrees and the current screen size, so nothing needs updating after a move or a resize.
 */
#include "engine/render/Camera.h"

#include <cmath>
#include <numbers>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Screen.h"

namespace engine {

Camera* Camera::Main() {
  // Drawing and every pointer event ask for it: keep the last one found while it stays the
  // main camera, and search the loaded scenes (without allocating) only when it does not.
  static Ref<Camera> cached;
  if (Camera* c = cached.Get(); c && c->isMain && c->IsActiveAndEnabled()) return c;
  Camera* found = nullptr;
  SceneManager::VisitActive(
      [](GameObject& g, void* ctx) {
        auto& out = *static_cast<Camera**>(ctx);
        for (const auto& comp : g.Components())
          if (auto* cam = dynamic_cast<Camera*>(comp.get()); cam && cam->Enabled() && cam->isMain) {
            out = cam;
            return false;
          }
        return true;
      },
      &found);
  cached = found;
  return found;
}

float Camera::Aspect() const {
  // A height of 0 counts as 1, which avoids a division by zero.
  return static_cast<float>(Screen::Width()) / static_cast<float>(std::max(1, Screen::Height()));
}

Ray Camera::ScreenPointToRay(Vec3 screen) const {
  const float tanHalf = std::tan(fieldOfView * std::numbers::pi_v<float> / 360.0f);
  const float nx = 2.0f * screen.x / static_cast<float>(Screen::Width()) - 1.0f;
  const float ny = 2.0f * screen.y / static_cast<float>(Screen::Height()) - 1.0f;
  // A point on the view plane at depth 1. With a 60 degree field of view on 1920x1080, pixel
  // (1920, 540) has nx 1 and ny 0, giving about (1.026, 0, 1).
  Vec3 local{nx * tanHalf * Aspect(), ny * tanHalf, 1.0f};
  const Transform& t = GetTransform();
  Quat r = t.Rotation();
  // As local.z is 1, scaling by nearClipPlane starts the ray on the near plane, not at the camera.
  Vec3 origin = t.Position() + r * (local * nearClipPlane);
  return {origin, (r * local).Normalized()};
}

Vec3 Camera::WorldToScreenPoint(Vec3 world) const {
  const Transform& t = GetTransform();
  Vec3 local = t.Rotation().Inverse() * (world - t.Position());
  const float tanHalf = std::tan(fieldOfView * std::numbers::pi_v<float> / 360.0f);
  // A point level with the camera has no projection, and dividing by its depth would blow up.
  if (std::fabs(local.z) < 1e-12f) return {0, 0, 0};
  float nx = local.x / (local.z * tanHalf * Aspect());
  float ny = local.y / (local.z * tanHalf);
  return {(nx + 1) * 0.5f * static_cast<float>(Screen::Width()),
          (ny + 1) * 0.5f * static_cast<float>(Screen::Height()), local.z};
}

Mat4 Camera::ViewMatrix() const {
  const Transform& t = GetTransform();
  // Unit scale keeps the transform's own scale out of the view.
  Mat4 world = Mat4::TRS(t.Position(), t.Rotation(), Vec3::One());
  Mat4 flip;
  flip.At(2, 2) = -1;  // our +z forward is GL's -z
  return flip * world.Inverse();
}

Mat4 Camera::ProjectionMatrix() const {
  return Mat4::Perspective(fieldOfView, Aspect(), nearClipPlane, farClipPlane);
}

}  // namespace engine
