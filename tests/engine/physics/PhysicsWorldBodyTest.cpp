/*
 * Exercises bodies in the physics world through their ids: plane locking, poses, changes between
 * static, kinematic and dynamic, gravity, forces, and the refusal of bad input. Most tests build a
 * small scene, advance it by fixed steps of 0.02 s and compare the outcome with numbers that can
 * be worked out by hand. Contacts, poses and velocities are read after a step, while setters are
 * expected to take effect before the next one. Errors are checked both for their wording and for
 * leaving the world as it was.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/physics/PhysicsWorld.h"
#include "tests/engine/physics/PhysicsTestScene.h"

namespace engine {
namespace {

using test::BallDesc;
using test::DT;
using test::KinematicBoxDesc;
using test::StaticBoxDesc;

void StepFor(PhysicsWorld& world, int steps) {
  for (int i = 0; i < steps; ++i) world.Step(DT);
}

// Balls raining on a box tilted about x and y (its normal leans out of the plane) and on a
// kinematic block that slides and turns about a tilted axis.
void BuildTiltedScene(PhysicsWorld& world, bool lock, std::vector<BodyId>& balls, BodyId& block) {
  // A static box with user id 1, tilted on all three axes so that contacts push balls along z as
  // well.
  world.AddBody(StaticBoxDesc({0, -1, 0}, {4, 0.3f, 2}, 1, 0.4f, Quat::Euler(20, 35, 10)));
  block = world.AddBody(KinematicBoxDesc({-2, 1, 0}, {0.8f, 0.2f, 1}, 2));
  for (int i = 0; i < 20; ++i) {
    // Balls sit 0.26 apart in x and are 0.24 wide, so none overlap at the start; x runs from -2.5
    // to 2.44 over four heights. User ids 10 to 29 stay clear of the box and the block.
    BodyDesc d = BallDesc({-2.5f + 0.26f * i, 2.0f + 0.3f * (i % 4), 0}, 0.12f, 10 + i, 0.5f);
    d.lockToPlaneZ = lock;
    balls.push_back(world.AddBody(d));
  }
}

// Drives the kinematic block by setting its pose before each step. It slides between x = -3.5 and
// -0.5, drifts up to 0.1 in z and swings 30° either way about a diagonal axis, so its pushes have
// a z part too.
void RunTiltedScene(PhysicsWorld& world, BodyId block, int steps) {
  for (int i = 0; i < steps; ++i) {
    float t = i * DT;
    world.SetPose(block, {-2 + std::sin(t * 2) * 1.5f, 1, 0.1f * std::sin(t)},
                  Quat::AngleAxis(30 * std::sin(t * 3), {1, 1, 1}));
    world.Step(DT);
  }
}

TEST(PhysicsWorldBodyTest, LockToPlaneZKeepsBallsExactlyOnTheirPlane) {
  PhysicsWorld world;
  std::vector<BodyId> balls;
  BodyId block;
  BuildTiltedScene(world, true, balls, block);
  RunTiltedScene(world, block, 300);
  for (BodyId ball : balls) {
    Pose pose = world.GetPose(ball);
    // Exact equality on purpose: the lock has to hold z at zero, not merely pull it back, or small
    // errors would build up over 300 steps.
    EXPECT_EQ(pose.position.z, 0.0f);
    // Turning about z only: the rotation's x and y parts stay zero.
    EXPECT_EQ(pose.rotation.x, 0.0f);
    EXPECT_EQ(pose.rotation.y, 0.0f);
    EXPECT_EQ(world.GetLinearVelocity(ball).z, 0.0f);
  }
}

TEST(PhysicsWorldBodyTest, TiltedSceneDoesPushUnlockedBallsOffThePlane) {
  // The control for the test above: the scene really has out-of-plane forces.
  PhysicsWorld world;
  std::vector<BodyId> balls;
  BodyId block;
  BuildTiltedScene(world, false, balls, block);
  RunTiltedScene(world, block, 300);
  int moved = 0;
  // Counts balls more than 0.05 from the plane; over half of the 20 must have moved for the scene
  // to be a real control.
  for (BodyId ball : balls) moved += std::fabs(world.GetPose(ball).position.z) > 0.05f ? 1 : 0;
  EXPECT_GT(moved, 10);
}

TEST(PhysicsWorldBodyTest, SetLockToPlaneZDropsOutOfPlaneVelocityAtOnce) {
  PhysicsWorld world;
  BodyId ball = world.AddBody(BallDesc({0, 0, 0}, 0.25f, 1));
  world.SetLinearVelocity(ball, {1, 2, 3});
  world.SetAngularVelocity(ball, {4, 5, 6});
  world.SetLockToPlaneZ(ball, true);
  // No step has run yet, so the setter itself must clear the z speed and the x and y spin, keeping
  // motion in the plane and the turn about z.
  EXPECT_EQ(world.GetLinearVelocity(ball), (Vec3{1, 2, 0}));
  EXPECT_EQ(world.GetAngularVelocity(ball), (Vec3{0, 0, 6}));
  // A velocity set later goes through the lock as well.
  world.SetLinearVelocity(ball, {1, 2, 3});
  EXPECT_EQ(world.GetLinearVelocity(ball).z, 0.0f);
}

TEST(PhysicsWorldBodyTest, ZeroVelocityAndPoseByCodePlaceABallAtRest) {
  PhysicsWorld world;
  BodyId ball = world.AddBody(BallDesc({0, 10, 0}, 0.25f, 1));
  StepFor(world, 30);
  // Guards the setup: 30 steps are 0.6 s, which gives about -5.9, so there is real speed to
  // cancel.
  ASSERT_LT(world.GetLinearVelocity(ball).y, -5);
  world.SetLinearVelocity(ball, {});
  world.SetAngularVelocity(ball, {});
  world.SetPose(ball, {3, 4, 0}, Quat::Euler(0, 0, 45));
  EXPECT_EQ(world.GetPose(ball).position, (Vec3{3, 4, 0}));
  world.Step(DT);
  // One step from rest under gravity.
  EXPECT_NEAR(world.GetLinearVelocity(ball).y, -9.81f * DT, 1e-5);
  // Velocity is updated first and the position then moves by the new velocity, so the drop is
  // g·dt² = 0.0039, not half of that.
  EXPECT_NEAR(world.GetPose(ball).position.y, 4 - 9.81f * DT * DT, 1e-5);
  EXPECT_NEAR(world.GetPose(ball).position.x, 3, 1e-6);
}

TEST(PhysicsWorldBodyTest, MovingAStaticBoxWakesTheSleepingBallOnIt) {
  PhysicsWorld world;
  BodyId box = world.AddBody(StaticBoxDesc({0, -0.5f, 0}, {1, 0.5f, 1}, 1));
  BodyId ball = world.AddBody(BallDesc({0, 0.25f, 0}, 0.25f, 2));
  // 200 steps are 4 s.
  StepFor(world, 200);  // well past Bullet's 2 s before sleeping
  world.SetPose(box, {5, -0.5f, 0}, {});
  StepFor(world, 25);
  // In 0.5 s of free fall the ball drops about 1.3, from 0.25 to roughly -1. Had it stayed asleep
  // it would hang at 0.25 with nothing under it.
  EXPECT_LT(world.GetPose(ball).position.y, -0.5f);
}

TEST(PhysicsWorldBodyTest, TurningKinematicStopsABodyAndTurningBackDropsItFromRest) {
  PhysicsWorld world;
  BodyId ball = world.AddBody(BallDesc({0, 10, 0}, 0.25f, 1));
  // Gives the ball about 2 m/s downwards, so the checks below can tell a stopped body from one
  // that never moved.
  StepFor(world, 10);
  world.SetKinematic(ball, true);
  EXPECT_TRUE(world.IsKinematic(ball));
  Pose held = world.GetPose(ball);
  StepFor(world, 20);
  EXPECT_EQ(world.GetPose(ball), held);
  EXPECT_EQ(world.GetLinearVelocity(ball), Vec3{});

  world.SetKinematic(ball, false);
  // The speed from before the switch must not come back; the next step then adds just one step of
  // gravity.
  EXPECT_EQ(world.GetLinearVelocity(ball), Vec3{});
  world.Step(DT);
  EXPECT_NEAR(world.GetLinearVelocity(ball).y, -9.81f * DT, 1e-5);
  // The mass survives the time spent kinematic.
  EXPECT_EQ(world.GetMass(ball), 1);
}

TEST(PhysicsWorldBodyTest, MassZeroMakesStaticAndMassMakesDynamic) {
  PhysicsWorld world;
  BodyId box = world.AddBody(StaticBoxDesc({0, 5, 0}, {0.5f, 0.5f, 0.5f}, 1));
  StepFor(world, 10);
  EXPECT_EQ(world.GetPose(box).position.y, 5);
  world.SetMass(box, 2);
  StepFor(world, 10);
  // Ten steps from rest drop it 9.81 · 0.02² · 55 ≈ 0.22, to about 4.78.
  EXPECT_LT(world.GetPose(box).position.y, 4.9f);
  world.SetMass(box, 0);
  float y = world.GetPose(box).position.y;
  StepFor(world, 10);
  // Back at mass 0 it must also lose its fall speed, or it would drift on from y.
  EXPECT_EQ(world.GetPose(box).position.y, y);
}

TEST(PhysicsWorldBodyTest, StaticTurnedKinematicTouchesAnotherStatic) {
  PhysicsWorld world;
  world.AddBody(StaticBoxDesc({0, 0, 0}, {0.5f, 0.5f, 0.5f}, 1));
  BodyId block = world.AddBody(StaticBoxDesc({-2, 0, 0}, {0.5f, 0.5f, 0.5f}, 2));
  // The block was added as static, so this also checks that the change of kind lets it report
  // contacts with another static body.
  world.SetKinematic(block, true);
  int begins = 0;
  for (int i = 1; i <= 20; ++i) {
    // The faces meet at x = -1, between step 16 (-1.04) and step 17 (-0.98). The block then stays
    // overlapped until -0.8, and those steps must not report a second begin.
    world.SetPose(block, {-2 + 0.06f * i, 0, 0}, {});
    world.Step(DT);
    begins += static_cast<int>(world.ContactBegins().size());
  }
  EXPECT_EQ(begins, 1);
}

TEST(PhysicsWorldBodyTest, KinematicMovedWhileDisabledDoesNotFlingOnEnable) {
  PhysicsWorld world;
  BodyDesc d = KinematicBoxDesc({0, 0, 0}, {0.5f, 0.5f, 0.5f}, 1);
  d.enabled = false;
  BodyId block = world.AddBody(d);
  BodyDesc ballDesc = BallDesc({10.8f, 0, 0}, 0.25f, 2);
  // Without gravity, any speed the ball gains comes from the block.
  ballDesc.useGravity = false;
  BodyId ball = world.AddBody(ballDesc);
  // The block's right face is now at 10.5 and the ball's left edge at 10.55. If the move from 0 to
  // 10 were read as motion over one step, the block would have a speed of 500 m/s and knock the
  // ball away.
  world.SetPose(block, {10, 0, 0}, {});  // now just touching the ball
  world.SetEnabled(block, true);
  world.Step(DT);
  EXPECT_EQ(world.GetLinearVelocity(block), Vec3{});
  EXPECT_LT(world.GetLinearVelocity(ball).Length(), 1.0f);
}

TEST(PhysicsWorldBodyTest, GravityCanBeSwitchedPerBodyAndChangedPerWorld) {
  PhysicsWorld world;
  EXPECT_EQ(world.Gravity(), (Vec3{0, -9.81f, 0}));
  BodyDesc d = BallDesc({0, 0, 0}, 0.25f, 1);
  d.useGravity = false;
  BodyId floating = world.AddBody(d);
  BodyId falling = world.AddBody(BallDesc({5, 0, 0}, 0.25f, 2));
  world.SetGravity({1, 0, 0});
  world.Step(DT);
  EXPECT_EQ(world.GetLinearVelocity(floating), Vec3{});
  // Gravity of 1 along x gives 0.02 in one step. The zero y speed below shows the new vector
  // replaces the default instead of adding to it.
  EXPECT_NEAR(world.GetLinearVelocity(falling).x, DT, 1e-6);
  EXPECT_NEAR(world.GetLinearVelocity(falling).y, 0, 1e-6);
  world.SetUseGravity(floating, true);
  world.Step(DT);
  // One step's worth, not two: the step spent without gravity is not made up.
  EXPECT_NEAR(world.GetLinearVelocity(floating).x, DT, 1e-6);
}

TEST(PhysicsWorldBodyTest, NewGravityReachesSleepingBodies) {
  PhysicsWorld world;
  world.AddBody(StaticBoxDesc({0, -0.5f, 0}, {1, 0.5f, 1}, 1));
  BodyId ball = world.AddBody(BallDesc({0, 0.25f, 0}, 0.25f, 2));
  StepFor(world, 200);  // asleep on the box
  world.SetGravity({0, 9.81f, 0});
  StepFor(world, 25);
  // With gravity reversed the ball rises about 1.3 in 25 steps, to roughly 1.5; a ball left asleep
  // would stay at 0.25.
  EXPECT_GT(world.GetPose(ball).position.y, 1.0f);
}

TEST(PhysicsWorldBodyTest, ForcesImpulsesAndDampingChangeVelocity) {
  PhysicsWorld world;
  BodyDesc d = BallDesc({0, 0, 0}, 0.25f, 1);
  d.useGravity = false;
  d.mass = 2;
  BodyId ball = world.AddBody(d);
  world.AddImpulse(ball, {4, 0, 0});
  // An impulse acts at once, before any step: 4 / mass 2 = 2.
  EXPECT_NEAR(world.GetLinearVelocity(ball).x, 2, 1e-6);
  world.AddForce(ball, {0, 100, 0});
  world.Step(DT);
  // A force waits for the step: 100 / 2 · 0.02 = 1.
  EXPECT_NEAR(world.GetLinearVelocity(ball).y, 100 / 2.0f * DT, 1e-5);
  world.Step(DT);  // the force lasted one step
  EXPECT_NEAR(world.GetLinearVelocity(ball).y, 100 / 2.0f * DT, 1e-5);
  world.SetDamping(ball, 0.5f, 0);
  world.Step(DT);
  // Bullet scales velocity by (1 - damping)^dt, here 0.5^0.02 ≈ 0.986, so 2 falls to about 1.97,
  // just under the 1.98 limit.
  EXPECT_LT(world.GetLinearVelocity(ball).x, 2 * 0.99f);
}

TEST(PhysicsWorldBodyTest, StaticAndKinematicBodiesIgnoreVelocityAndForces) {
  PhysicsWorld world;
  BodyId box = world.AddBody(StaticBoxDesc({0, 0, 0}, {0.5f, 0.5f, 0.5f}, 1));
  BodyId block = world.AddBody(KinematicBoxDesc({3, 0, 0}, {0.5f, 0.5f, 0.5f}, 2));
  for (BodyId id : {box, block}) {
    // These calls are ignored without an exception, so callers need not check a body's kind first.
    world.SetLinearVelocity(id, {1, 1, 1});
    world.AddImpulse(id, {5, 5, 5});
    world.AddForce(id, {5, 5, 5});
  }
  StepFor(world, 5);
  EXPECT_EQ(world.GetPose(box).position, (Vec3{0, 0, 0}));
  EXPECT_EQ(world.GetPose(block).position, (Vec3{3, 0, 0}));
}

TEST(PhysicsWorldBodyTest, RemovedIdsNameNothingEvenWhenTheSlotIsReused) {
  PhysicsWorld world;
  BodyId first = world.AddBody(BallDesc({0, 0, 0}, 0.25f, 1));
  EXPECT_TRUE(world.IsValid(first));
  EXPECT_EQ(world.BodyCount(), 1u);
  world.RemoveBody(first);
  EXPECT_FALSE(world.IsValid(first));
  // The queries IsValid and IsEnabled answer false for a stale id, while GetPose and RemoveBody
  // below throw.
  EXPECT_FALSE(world.IsEnabled(first));
  EXPECT_EQ(world.BodyCount(), 0u);
  BodyId second = world.AddBody(BallDesc({0, 0, 0}, 0.25f, 2));
  // Both ids share the index, yet the old one stays invalid, so an id must carry more than its
  // slot number.
  EXPECT_EQ(second.index, first.index);
  EXPECT_FALSE(world.IsValid(first));
  EXPECT_EQ(world.GetUserId(second), 2u);
  try {
    world.GetPose(first);
    FAIL() << "stale id accepted";
  } catch (const std::invalid_argument& e) {
    EXPECT_EQ(std::string(e.what()), "Failed to get the pose of a body: id #" + std::to_string(first.index) +
                                         " names no body (null or removed).");
  }
  EXPECT_THROW(world.RemoveBody(first), std::invalid_argument);
  // A default-constructed id is the null id and is refused like a removed one.
  EXPECT_THROW(world.SetPose(BodyId{}, {}, {}), std::invalid_argument);
  EXPECT_FALSE(world.IsValid(BodyId{}));
}

// Messages carry the caller's user id (77), not the internal index, so a log line leads back to
// the owner of the body. Step has no body to name and reports just its own argument.
TEST(PhysicsWorldErrors, EveryRefusalNamesTheBodyByItsUserIdInOneWording) {
  PhysicsWorld world;
  const BodyId ball = world.AddBody(BallDesc({0, 0, 0}, 0.25f, 77));
  const float nan = std::numeric_limits<float>::quiet_NaN();
  // The lambdas hold references to the world, the ball and nan, so the table must not outlive
  // them.
  const struct {
    std::function<void()> call;
    std::string message;
  } cases[] = {
      {[&] {
         world.SetPose(ball, {nan, 0, 0}, {});
       },
       "Failed to set the pose of body 77: position must be finite."},
      {[&] { world.SetMaterial(ball, -1, 0.5f); },
       "Failed to set the material of body 77: restitution and friction must be finite and >= 0."},
      {[&] { world.SetDamping(ball, 2, 0); },
       "Failed to set the damping of body 77: damping must be within 0..1."},
      {[&] { world.SetLayer(ball, 32); }, "Failed to set the layer of body 77: layer 32 is outside 0..31."},
      {[&] { world.SetMass(ball, -1); }, "Failed to set the mass of body 77: mass must be finite and >= 0."},
      {[&] {
         world.AddBody(BallDesc({0, 0, 0}, 0, 78));
       },
       "Failed to add body 78: sphere radius must be > 0 (got 0.000000)."},
      {[&] { world.Step(0); }, "Failed to step physics: dt must be finite and > 0 (got 0.000000)."},
  };
  for (const auto& c : cases) {
    try {
      c.call();
      // Non-fatal, unlike FAIL, so the remaining cases still run.
      ADD_FAILURE() << "accepted: " << c.message;
    } catch (const std::invalid_argument& e) {
      EXPECT_EQ(e.what(), c.message);
    }
  }
  // Still just the first ball: the refused body 78 left nothing behind.
  EXPECT_EQ(world.BodyCount(), 1u);
}

// One way to ruin a valid description. The name becomes part of the test's name, so it must be
// unique and made of letters and digits.
struct BadDesc {
  const char* name;
  std::function<void(BodyDesc&)> spoil;
};

class AddBodyRejectsTest : public ::testing::TestWithParam<BadDesc> {};

TEST_P(AddBodyRejectsTest, ThrowsAndLeavesTheWorldUntouched) {
  PhysicsWorld world;
  BodyDesc d = BallDesc({0, 0, 0}, 0.25f, 77);
  // Starts from a valid ball and applies one defect, so the refusal can be traced to it.
  GetParam().spoil(d);
  try {
    world.AddBody(d);
    FAIL() << "accepted";
  } catch (const std::invalid_argument& e) {
    // rfind with position 0 matches only at the start, which makes this a prefix check; the reason
    // after the prefix differs per case.
    EXPECT_EQ(std::string(e.what()).rfind("Failed to add body 77: ", 0), 0u) << e.what();
  }
  EXPECT_EQ(world.BodyCount(), 0u);
  // The ray runs down through the origin, where the ball would have been, and would hit a
  // collision object left behind even if the body count were right.
  EXPECT_FALSE(world.Raycast({0, 5, 0}, {0, -1, 0}, 10));
}

std::vector<BadDesc> BadDescs() {
  return {
      {"ZeroRadius", [](BodyDesc& d) { d.shape = ShapeDesc::Sphere(0); }},
      {"NanRadius", [](BodyDesc& d) { d.shape = ShapeDesc::Sphere(std::nanf("")); }},
      {"FlatBox",
       [](BodyDesc& d) {
         // A half extent of zero in y: a box needs thickness on every axis.
         d.shape = ShapeDesc::Box({1, 0, 1});
       }},
      {"EmptyCompound", [](BodyDesc& d) { d.shape = ShapeDesc::Compound({}); }},
      {"CompoundBadBox",
       [](BodyDesc& d) {
         d.shape = ShapeDesc::Compound({{{1, -1, 1}, {}, {}}});
       }},
      {"MeshIndexOutOfRange",
       [](BodyDesc& d) {
         // Three vertices allow indices 0 to 2, so 3 is one past the end.
         d.shape = ShapeDesc::TriangleMesh({{0, 0, 0}, {1, 0, 0}, {0, 0, 1}}, {0, 1, 3});
         // Mass 0 keeps the mesh static; with the ball's mass of 1 it could be refused for being
         // dynamic and the index check would go untested.
         d.mass = 0;
       }},
      {"MeshNotTriangles",
       [](BodyDesc& d) {
         // Two indices do not make a whole triangle.
         d.shape = ShapeDesc::TriangleMesh({{0, 0, 0}, {1, 0, 0}, {0, 0, 1}}, {0, 1});
         d.mass = 0;
       }},
      {"DynamicMesh",
       [](BodyDesc& d) {
         // The mass stays at the ball's 1, so a well-formed mesh is refused purely for being
         // dynamic.
         d.shape = ShapeDesc::TriangleMesh({{0, 0, 0}, {1, 0, 0}, {0, 0, 1}}, {0, 1, 2});
       }},
      {"NegativeMass", [](BodyDesc& d) { d.mass = -1; }},
      {"LayerTooHigh", [](BodyDesc& d) { d.layer = 32; }},
      {"LayerNegative", [](BodyDesc& d) { d.layer = -1; }},
      {"NegativeFriction", [](BodyDesc& d) { d.friction = -0.1f; }},
      {"NegativeRestitution", [](BodyDesc& d) { d.restitution = -0.1f; }},
      {"DampingAboveOne", [](BodyDesc& d) { d.linearDamping = 1.5f; }},
      {"InfinitePosition", [](BodyDesc& d) { d.position.y = std::numeric_limits<float>::infinity(); }},
  };
}

// Turns each table row into its own test, named after the row, so a failure points at the defect.
INSTANTIATE_TEST_SUITE_P(Descs, AddBodyRejectsTest, ::testing::ValuesIn(BadDescs()),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(PhysicsWorldBodyTest, SettersValidateTheirValues) {
  PhysicsWorld world;
  BodyId ball = world.AddBody(BallDesc({0, 0, 0}, 0.25f, 1));
  EXPECT_THROW(world.SetLayer(ball, 32), std::invalid_argument);
  EXPECT_THROW(world.SetMass(ball, -2), std::invalid_argument);
  EXPECT_THROW(world.SetMaterial(ball, -1, 0.5f), std::invalid_argument);
  EXPECT_THROW(world.SetPose(ball, {std::nanf(""), 0, 0}, {}), std::invalid_argument);
  // 31 is the highest layer accepted, next to the 32 refused above.
  world.SetLayer(ball, 31);
  EXPECT_EQ(world.GetLayer(ball), 31);

  BodyDesc mesh;
  mesh.shape = ShapeDesc::TriangleMesh({{0, 0, 0}, {1, 0, 0}, {0, 0, 1}}, {0, 1, 2});
  mesh.mass = 0;
  BodyId ground = world.AddBody(mesh);
  // The rule against dynamic meshes holds after creation too, so a mass cannot be used to get
  // round the check in AddBody.
  EXPECT_THROW(world.SetMass(ground, 1), std::invalid_argument);
  world.SetKinematic(ground, true);  // a kinematic mesh is fine
  EXPECT_TRUE(world.IsKinematic(ground));
}

}  // namespace
}  // namespace engine
