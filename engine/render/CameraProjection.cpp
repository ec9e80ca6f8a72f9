/*
 * Builds a perspective camera's matrices and maps points between world and screen. Both mappings
 * use the stored view, projection and viewport, so they agree only while these stay together.
 */
#include "engine/render/CameraProjection.h"

namespace engine {

CameraProjection CameraProjection::Perspective(Vec3 position, Quat rotation, float fovYDeg, float zNear,
                                               float zFar, Vec2 viewport) {
  CameraProjection out;
  out.view = ViewFromCameraWorld(Mat4::TRS(position, rotation, Vec3::One()));
  float aspect = viewport.y > 0 ? viewport.x / viewport.y : 1.0f;
  out.projection = Mat4::Perspective(fovYDeg, aspect, zNear, zFar);
  out.viewport = viewport;
  return out;
}

Mat4 CameraProjection::ViewFromCameraWorld(const Mat4& cameraWorld) {
  Mat4 flip;
  flip.At(2, 2) = -1;
  return flip * cameraWorld.Inverse();
}

Vec3 CameraProjection::WorldToScreen(Vec3 world) const {
  Vec4 eye = view * Vec4{world.x, world.y, world.z, 1};
  Vec4 clip = projection * eye;
  // In the camera's plane w is 0, and the tiny divisor avoids dividing by it. Behind the camera x
  // and y come out mirrored; only a negative z reveals that.
  float w = clip.w != 0 ? clip.w : 1e-12f;
  float ndcX = clip.x / w;
  float ndcY = clip.y / w;
  // With ndcX 0.5 and a viewport 800 wide, x is 0.75 * 800 = 600.
  return {(ndcX * 0.5f + 0.5f) * viewport.x, (ndcY * 0.5f + 0.5f) * viewport.y, -eye.z};
}

Ray CameraProjection::ScreenPointToRay(Vec2 screen) const {
  float ndcX = viewport.x > 0 ? screen.x / viewport.x * 2.0f - 1.0f : 0.0f;
  float ndcY = viewport.y > 0 ? screen.y / viewport.y * 2.0f - 1.0f : 0.0f;
  Mat4 inv = (projection * view).Inverse();
  Vec3 nearPoint = inv.MultiplyPoint({ndcX, ndcY, -1});
  Vec3 farPoint = inv.MultiplyPoint({ndcX, ndcY, 1});
  return {nearPoint, (farPoint - nearPoint).Normalized()};
}

}  // namespace engine
