/*
 * Holds CameraProjection to its geometry: world points become pixels with a depth, pixels become
 * rays, and a camera's world matrix becomes a GL view matrix. Three poses share one lens and a 540
 * by 960 viewport, measured from the bottom left. The round trips between WorldToScreen and
 * ScreenPointToRay show only that the two agree; which way is right, up and ahead is pinned by the
 * tests that compare against known directions.
 */
#include <gtest/gtest.h>

#include "engine/math/Geometry.h"
#include "engine/render/CameraProjection.h"

using namespace engine;

namespace {

struct Pose {
  const char* name;
  Vec3 position;
  Vec3 euler;  // degrees
};

const Pose POSES[] = {
    {"game camera", {0, 2.5f, -112}, {0, 0, 0}},
    {"looking down", {3, 20, -10}, {40, 0, 0}},
    {"turned and rolled", {-5, 1, 4}, {10, 70, 25}},
};

CameraProjection Camera(const Pose& pose, Vec2 viewport = {540, 960}) {
  return CameraProjection::Perspective(pose.position, Quat::Euler(pose.euler), 30, 0.5f, 500, viewport);
}

}  // namespace

TEST(CameraProjectionTest, PointOnTheLookAxisProjectsToTheViewportCentreAtItsDistance) {
  for (const Pose& pose : POSES) {
    SCOPED_TRACE(pose.name);
    CameraProjection camera = Camera(pose);
    Vec3 forward = Quat::Euler(pose.euler) * Vec3::Forward();
    // The returned z is the distance along the look axis in world units, not a normalised depth,
    // so 37 units ahead must read back as 37. Half the viewport, (270, 480), is expected whatever
    // the pose.
    Vec3 screen = camera.WorldToScreen(pose.position + forward * 37);
    EXPECT_NEAR(screen.x, 270, 1e-2);
    EXPECT_NEAR(screen.y, 480, 1e-2);
    EXPECT_NEAR(screen.z, 37, 1e-3);
  }
}

TEST(CameraProjectionTest, WorldRightAndUpStayRightAndUpOnScreenForTheGameCamera) {
  // The world is left-handed: a camera looking along +z has +x on its right. A mirrored view
  // would put the ball left of where physics has it, and dragging would run backwards.
  CameraProjection camera = Camera(POSES[0]);
  Vec3 centre = camera.WorldToScreen({0, 2.5f, 0});
  Vec3 right = camera.WorldToScreen({5, 2.5f, 0});
  Vec3 up = camera.WorldToScreen({0, 7.5f, 0});
  // The margin of ten pixels makes this a test of direction that rounding noise cannot pass.
  EXPECT_GT(right.x, centre.x + 10);
  EXPECT_NEAR(right.y, centre.y, 1e-2);
  EXPECT_GT(up.y, centre.y + 10);
  EXPECT_NEAR(up.x, centre.x, 1e-2);
  // Equal world steps give equal pixel steps on the plane facing the camera.
  EXPECT_NEAR(up.y - centre.y, right.x - centre.x, 1e-2);
}

TEST(CameraProjectionTest, PointBehindTheCameraHasNegativeDepth) {
  CameraProjection camera = Camera(POSES[0]);
  // The camera stands at z = -112 looking along +z, so this point lies 38 units behind it.
  EXPECT_LT(camera.WorldToScreen({0, 2.5f, -150}).z, 0);
}

TEST(CameraProjectionTest, RayThroughTheScreenPointOfAWorldPointPassesThroughIt) {
  const Vec3 points[] = {{0, 0, 0}, {-12, 25, 0}, {14, -22, 0}, {3, 4, 30}};
  for (const Pose& pose : POSES) {
    CameraProjection camera = Camera(pose);
    for (Vec3 p : points) {
      SCOPED_TRACE(std::string(pose.name) + " point " + std::to_string(p.x) + "," + std::to_string(p.y));
      Vec3 screen = camera.WorldToScreen(p);
      // A point behind the camera still gets screen coordinates, but the ray through them runs
      // forward and cannot meet it.
      if (screen.z <= 0) continue;
      Ray ray = camera.ScreenPointToRay({screen.x, screen.y});
      EXPECT_NEAR(ray.direction.Length(), 1, 1e-4);
      Vec3 toPoint = p - ray.origin;
      // The direction has unit length, so the dot product is how far along the ray the closest
      // point lies. What is left of toPoint after removing that part is the sideways miss, and its
      // allowance grows with distance: about 0.11 at 112 units.
      float along = Vec3::Dot(toPoint, ray.direction);
      EXPECT_GT(along, 0);
      EXPECT_LT((toPoint - ray.direction * along).Length(), 1e-3f * (1 + along));
    }
  }
}

TEST(CameraProjectionTest, RayThroughACornerMeetsThePlayPlaneWhereThatCornerShows) {
  CameraProjection camera = Camera(POSES[0]);
  // The plane z = 0, with its normal turned towards the camera on the negative side.
  Plane playPlane({0, 0, -1}, 0);
  Ray ray = camera.ScreenPointToRay({540, 960});  // top right
  auto distance = playPlane.Raycast(ray);
  ASSERT_TRUE(distance.has_value());
  Vec3 hit = ray.GetPoint(*distance);
  EXPECT_NEAR(hit.z, 0, 1e-3);
  // The camera sits at x = 0, y = 2.5 and looks straight ahead, so the top right corner must land
  // right of 0 and above 2.5.
  EXPECT_GT(hit.x, 0);
  EXPECT_GT(hit.y, 2.5f);
  Vec3 back = camera.WorldToScreen(hit);
  EXPECT_NEAR(back.x, 540, 0.05);
  EXPECT_NEAR(back.y, 960, 0.05);
}

TEST(CameraProjectionTest, ViewFromCameraWorldIsTheFlippedInverse) {
  Mat4 world = Mat4::TRS({1, 2, 3}, Quat::Euler(15, 30, 45), Vec3::One());
  Mat4 view = CameraProjection::ViewFromCameraWorld(world);
  // The camera sits at the eye origin and looks down GL's -z.
  Vec3 eyeOfCamera = view.MultiplyPoint({1, 2, 3});
  EXPECT_NEAR(eyeOfCamera.Length(), 0, 1e-4);
  // Ten units along the camera's own +z are taken to the world and back through the view. A plain
  // inverse would return +10; the flip to GL's eye space makes it -10.
  Vec3 ahead = view.MultiplyPoint(world.MultiplyPoint({0, 0, 10}));
  EXPECT_NEAR(ahead.x, 0, 1e-4);
  EXPECT_NEAR(ahead.y, 0, 1e-4);
  EXPECT_NEAR(ahead.z, -10, 1e-4);
}
