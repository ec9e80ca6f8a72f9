/*
 * Checks a physics world's ray and sphere queries: which body is hit first, and at what distance,
 * point and normal. The fixture adds a row of cubes before each of its tests, so the expected
 * numbers follow from the cube faces, with a sphere stopping one radius earlier than a ray. The
 * remaining tests build their own worlds for a bouncing ball, mixed shapes and rejected arguments.
 * Several tests move, disable or remove bodies and cast again with no Step between, because
 * queries must reflect such changes at once.
 */
#include <gtest/gtest.h>

#include <limits>
#include <optional>
#include <stdexcept>

#include "engine/physics/PhysicsLayers.h"
#include "engine/physics/PhysicsWorld.h"
#include "tests/engine/physics/PhysicsTestScene.h"

namespace engine {
namespace {

using test::BallDesc;
using test::DT;
using test::StaticBoxDesc;

// Three unit cubes along +x at x = 3, 6, 9 (near faces at 2.5, 5.5, 8.5), on layers 1, 2, 1.
class PhysicsWorldCastTest : public ::testing::Test {
 protected:
  PhysicsWorldCastTest() {
    near1 = Add(3, 1, 1);
    middle2 = Add(6, 2, 2);
    far1 = Add(9, 1, 3);
  }

  BodyId Add(float x, int layer, uint64_t userId) {
    BodyDesc d = StaticBoxDesc({x, 0, 0}, {0.5f, 0.5f, 0.5f}, userId);
    d.layer = layer;
    return world.AddBody(d);
  }

  PhysicsWorld world;
  BodyId near1, middle2, far1;
};

// An empty userId means the cast must miss; faceX is then not read.
struct MaskCase {
  uint32_t mask;
  std::optional<uint64_t> userId;
  float faceX;
};

class SphereCastMaskTest : public PhysicsWorldCastTest, public ::testing::WithParamInterface<MaskCase> {};

TEST_P(SphereCastMaskTest, FindsTheNearestBodyOnTheMaskedLayers) {
  const MaskCase c = GetParam();
  // No Step has run: casts must see bodies as placed.
  std::optional<CastHit> hit = world.SphereCast({0, 0, 0}, 0.25f, {1, 0, 0}, 20, c.mask);
  // A failed ASSERT leaves the test here and the return below ends the expected misses, so neither
  // optional is dereferenced while empty.
  ASSERT_EQ(hit.has_value(), c.userId.has_value());
  if (!hit) return;
  EXPECT_EQ(hit->userId, *c.userId);
  EXPECT_EQ(world.GetUserId(hit->body), *c.userId);
  // The distance is the travel of the sphere's centre, while the point lies on the cube: for the
  // face at 2.5 the centre stops at 2.25.
  EXPECT_NEAR(hit->distance, c.faceX - 0.25f, 1e-3);
  EXPECT_NEAR(hit->point.x, c.faceX, 1e-3);
  EXPECT_NEAR(hit->normal.x, -1, 1e-3);
}

// Bit(2) has to pass through body 1 to reach body 2. No cube is on layer 0, so Bit(0) adds nothing
// to another mask and finds nothing alone.
INSTANTIATE_TEST_SUITE_P(Masks, SphereCastMaskTest,
                         ::testing::Values(MaskCase{PhysicsLayers::ALL, 1, 2.5f},
                                           MaskCase{PhysicsLayers::Bit(1), 1, 2.5f},
                                           MaskCase{PhysicsLayers::Bit(2), 2, 5.5f},
                                           MaskCase{PhysicsLayers::Bit(0) | PhysicsLayers::Bit(2), 2, 5.5f},
                                           MaskCase{PhysicsLayers::Bit(0), std::nullopt, 0},
                                           MaskCase{0, std::nullopt, 0}));

TEST_F(PhysicsWorldCastTest, RaycastFindsNearestOnMaskWithSurfaceNormal) {
  // The direction has length 2, yet the distance is expected in world units: 5.5, not the 2.75
  // that counting in direction lengths would give.
  std::optional<CastHit> hit = world.Raycast({0, 0, 0}, {2, 0, 0}, 20, PhysicsLayers::Bit(2));
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->body, middle2);
  EXPECT_NEAR(hit->distance, 5.5f, 1e-4);
  EXPECT_NEAR(hit->point.x, 5.5f, 1e-4);
  EXPECT_NEAR(hit->normal.x, -1, 1e-4);

  hit = world.Raycast({0, 0, 0}, {1, 0, 0}, 20);
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->body, near1);
}

TEST_F(PhysicsWorldCastTest, CastsStopAtMaxDistanceAndLookOnlyForward) {
  // The sphere's centre touches the face after 2.25, so a limit of 2.2 falls short and 2.3 reaches
  // it. The ray needs the full 2.5.
  EXPECT_FALSE(world.SphereCast({0, 0, 0}, 0.25f, {1, 0, 0}, 2.2f));
  EXPECT_TRUE(world.SphereCast({0, 0, 0}, 0.25f, {1, 0, 0}, 2.3f));
  EXPECT_FALSE(world.Raycast({0, 0, 0}, {1, 0, 0}, 2.4f));
  EXPECT_TRUE(world.Raycast({0, 0, 0}, {1, 0, 0}, 2.6f));
  EXPECT_FALSE(world.SphereCast({0, 0, 0}, 0.25f, {-1, 0, 0}, 50));
  EXPECT_FALSE(world.Raycast({0, 0, 0}, {-1, 0, 0}, 50));
  // A zero limit is accepted and finds nothing here, whereas a negative one throws.
  EXPECT_FALSE(world.SphereCast({0, 0, 0}, 0.25f, {1, 0, 0}, 0));
  // A sphere wide enough to clip the cube's edge from an offset line still finds it.
  std::optional<CastHit> hit = world.SphereCast({0, 0.6f, 0}, 0.25f, {1, 0, 0}, 20);
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->body, near1);
  // The cubes' tops are at y = 0.5: the sphere reaches down to 0.6 - 0.25 = 0.35, but the ray
  // passes over all three.
  EXPECT_FALSE(world.Raycast({0, 0.6f, 0}, {1, 0, 0}, 20));
}

TEST_F(PhysicsWorldCastTest, DisabledBodiesAreNotFoundUntilEnabledAgain) {
  world.SetEnabled(near1, false);
  std::optional<CastHit> hit = world.SphereCast({0, 0, 0}, 0.25f, {1, 0, 0}, 20);
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->body, middle2);
  hit = world.Raycast({0, 0, 0}, {1, 0, 0}, 20, PhysicsLayers::Bit(1));
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->body, far1);

  world.SetEnabled(near1, true);
  hit = world.Raycast({0, 0, 0}, {1, 0, 0}, 20);
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->body, near1);
}

TEST_F(PhysicsWorldCastTest, CastsSeeMovesAndLayerChangesBeforeTheNextStep) {
  world.Step(DT);
  world.SetPose(far1, {1.5f, 0, 0}, {});  // static, now the nearest
  std::optional<CastHit> hit = world.SphereCast({0, 0, 0}, 0.25f, {1, 0, 0}, 20);
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->body, far1);
  // The moved cube's near face is at 1.5 - 0.5 = 1, less the radius of 0.25.
  EXPECT_NEAR(hit->distance, 0.75f, 1e-3);

  // far1 is still the nearest body, so finding near1 shows that the mask is checked against the
  // new layer.
  world.SetLayer(far1, 5);
  hit = world.SphereCast({0, 0, 0}, 0.25f, {1, 0, 0}, 20, PhysicsLayers::Bit(1));
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->body, near1);

  BodyDesc block = StaticBoxDesc({1, 0, 0}, {0.25f, 0.25f, 0.25f}, 9);
  block.kinematic = true;
  BodyId kinematic = world.AddBody(block);
  world.SetPose(kinematic, {0, 2, 0}, {});  // dragged above the origin
  // At its first place, x from 0.75 to 1.25, the block would be missed by this ray. Now its
  // underside is at 2 - 0.25 = 1.75.
  hit = world.Raycast({0, 0, 0}, {0, 1, 0}, 5);
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->body, kinematic);
  EXPECT_NEAR(hit->distance, 1.75f, 1e-4);
}

// Bullet's boxes for moving bodies cover the path it predicted before solving; a ball that
// bounced went the other way. Returns the ball's height after the bounce step.
float BounceBallOffBox(PhysicsWorld& world) {
  world.AddBody(StaticBoxDesc({0, -0.5f, 0}, {2, 0.5f, 1}, 1, 1.0f));
  // The ball starts 0.401 above the box's top. At 10 m/s, two steps of 0.02 s cover 0.4 and leave
  // 1 mm, so the third step holds the bounce.
  BodyDesc d = BallDesc({0, 0.25f + 0.001f + 0.4f, 0}, 0.25f, 2, 1.0f);
  d.useGravity = false;
  BodyId ball = world.AddBody(d);
  world.SetLinearVelocity(ball, {0, -10, 0});
  while (world.GetLinearVelocity(ball).y < 0) world.Step(DT);
  return world.GetPose(ball).position.y;
}

TEST(PhysicsWorldCastShapesTest, CastsSeeABallWhereItsBounceLeftIt) {
  // A side cast through where the ball really is, above the box Bullet kept for it.
  PhysicsWorld rayWorld;
  float y = BounceBallOffBox(rayWorld);
  // Before the bounce step the ball's top is at 0.251 + 0.25 = 0.501. With y above 0.4, the ray at
  // y + 0.15 runs above 0.55, clear of that old top but still inside the ball's radius.
  ASSERT_GT(y, 0.25f + 0.15f) << "the bounce step must carry the ball well up";
  std::optional<CastHit> hit = rayWorld.Raycast({-3, y + 0.15f, 0}, {1, 0, 0}, 10);
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->userId, 2u);

  PhysicsWorld sweepWorld;  // a fresh world: the ray above refreshed the first one's boxes
  y = BounceBallOffBox(sweepWorld);
  hit = sweepWorld.SphereCast({-3, y + 0.17f, 0}, 0.02f, {1, 0, 0}, 10);
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->userId, 2u);
}

TEST_F(PhysicsWorldCastTest, RemovedBodiesAreNotFound) {
  world.RemoveBody(near1);
  std::optional<CastHit> hit = world.Raycast({0, 0, 0}, {1, 0, 0}, 20);
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->body, middle2);
}

TEST_F(PhysicsWorldCastTest, StartingInsideABody) {
  // The sphere overlapping a body at its origin reports it at distance 0; a ray does not.
  std::optional<CastHit> hit = world.SphereCast({3, 0, 0}, 0.25f, {1, 0, 0}, 20);
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->body, near1);
  EXPECT_EQ(hit->distance, 0);
  hit = world.Raycast({3, 0, 0}, {1, 0, 0}, 20);
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->body, middle2);
}

TEST(PhysicsWorldCastShapesTest, FindsDynamicBodiesCompoundChildrenAndMeshes) {
  PhysicsWorld world;
  BodyId ball = world.AddBody(BallDesc({0, 5, 0}, 0.5f, 1));
  BodyDesc cup;
  cup.shape = test::CupShape(2, 1);
  cup.mass = 0;
  cup.userId = 2;
  cup.position = {10, 0, 0};
  world.AddBody(cup);
  BodyDesc ramp;
  // Both triangles are wound to face +y: for 0, 2, 1 the edges (2, 0, 2) and (2, 0, 0) have the
  // cross product (0, 4, 0).
  ramp.shape = ShapeDesc::TriangleMesh({{-1, 0, -1}, {1, 0, -1}, {1, 0, 1}, {-1, 0, 1}}, {0, 2, 1, 0, 3, 2});
  ramp.mass = 0;
  ramp.userId = 3;
  ramp.position = {20, 0, 0};
  world.AddBody(ramp);

  std::optional<CastHit> hit = world.Raycast({0, 0, 0}, {0, 1, 0}, 10);
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->body, ball);
  EXPECT_NEAR(hit->distance, 4.5f, 1e-4);
  EXPECT_NEAR(hit->normal.y, -1, 1e-4);

  // Down into the cup: the floor's top is at y = 0; sideways: the left wall's outer face.
  hit = world.SphereCast({10, 3, 0}, 0.25f, {0, -1, 0}, 10);
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->userId, 2u);
  EXPECT_NEAR(hit->distance, 2.75f, 1e-3);
  hit = world.Raycast({5, 0.5f, 0}, {1, 0, 0}, 10);
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->userId, 2u);
  EXPECT_NEAR(hit->point.x, 10 - 1 - 0.1f, 1e-4);

  // This comes down off the diagonal x = z that the two triangles share, so it meets just one of
  // them.
  hit = world.Raycast({20.3f, 4, 0.2f}, {0, -1, 0}, 10);
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->userId, 3u);
  EXPECT_NEAR(hit->distance, 4, 1e-4);
  EXPECT_NEAR(hit->normal.y, 1, 1e-4);
}

TEST(PhysicsWorldCastShapesTest, RejectsBadArguments) {
  PhysicsWorld world;
  // Each call has a single bad argument, so the throw can't come from another one.
  EXPECT_THROW(world.SphereCast({}, 0, {1, 0, 0}, 1), std::invalid_argument);
  EXPECT_THROW(world.SphereCast({}, 0.5f, {0, 0, 0}, 1), std::invalid_argument);
  EXPECT_THROW(world.SphereCast({}, 0.5f, {1, 0, 0}, -1), std::invalid_argument);
  EXPECT_THROW(world.Raycast({}, {0, 0, 0}, 1), std::invalid_argument);
  EXPECT_THROW(world.Raycast({}, {1, 0, 0}, std::numeric_limits<float>::infinity()), std::invalid_argument);
}

}  // namespace
}  // namespace engine
