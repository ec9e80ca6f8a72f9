/*
 * Checks that the physics simulation repeats exactly, bit for bit, when it is given the same
 * bodies and the same inputs. Each scene builds an identical world and drives its block from the
 * step number alone, so any difference must come from the simulation itself. One test steps two
 * worlds in turn, and the other compares a world with one destroyed before it was built.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <vector>

#include "engine/physics/PhysicsWorld.h"
#include "tests/engine/physics/PhysicsTestScene.h"

namespace engine {
namespace {

using test::BallDesc;
using test::DT;

struct Scene {
  PhysicsWorld world;
  std::vector<BodyId> bodies;
  BodyId block;

  Scene() {
    BodyDesc cup;
    cup.shape = test::CupShape(1.5f, 1);
    cup.mass = 0;
    cup.userId = 1;
    cup.position = {1, -2, 0};
    bodies.push_back(world.AddBody(cup));
    bodies.push_back(
        world.AddBody(test::StaticBoxDesc({-2, -1, 0}, {1.5f, 0.2f, 1}, 2, 0.8f, Quat::Euler(0, 0, -15))));
    block = world.AddBody(test::KinematicBoxDesc({0, 0, 0}, {0.6f, 0.15f, 0.5f}, 3));
    bodies.push_back(block);
    // Rows of 12, with the last 4 balls in a fourth row. The spacing of 0.31 exceeds the diameter
    // of 0.28, so no balls overlap at the start.
    for (int i = 0; i < 40; ++i) {
      BodyDesc d =
          BallDesc({-3 + 0.31f * (i % 12), 2 + 0.4f * (i / 12), 0}, 0.14f, 100 + i, 0.3f + 0.015f * i);
      d.lockToPlaneZ = i % 2 == 0;
      bodies.push_back(world.AddBody(d));
    }
  }

  // The pose is set before stepping so that this step sees the block's motion. Callers pass i
  // counting up from 0.
  void Step(int i) {
    world.SetPose(block, {std::sin(i * 0.05f) * 2, -0.3f, 0}, Quat::Euler(0, 0, 10 * std::cos(i * 0.07f)));
    world.Step(DT);
  }
};

// Stricter than comparing floats: 0.0 and -0.0 count as different. Any padding in the type would
// be compared too.
bool SameBits(const void* a, const void* b, std::size_t n) { return std::memcmp(a, b, n) == 0; }

TEST(PhysicsWorldDeterminismTest, TwoFreshWorldsStepInBitwiseLockstep) {
  Scene one;
  Scene two;
  int begins = 0;
  for (int i = 0; i < 400; ++i) {
    // Interleaved in one process: the worlds must share no state.
    one.Step(i);
    two.Step(i);
    for (std::size_t b = 0; b < one.bodies.size(); ++b) {
      Pose p1 = one.world.GetPose(one.bodies[b]);
      Pose p2 = two.world.GetPose(two.bodies[b]);
      Vec3 v1 = one.world.GetLinearVelocity(one.bodies[b]);
      Vec3 v2 = two.world.GetLinearVelocity(two.bodies[b]);
      ASSERT_TRUE(SameBits(&p1, &p2, sizeof p1) && SameBits(&v1, &v2, sizeof v1))
          << "body " << b << " differs at step " << i;
    }
    const std::vector<ContactBegin>& c1 = one.world.ContactBegins();
    const std::vector<ContactBegin>& c2 = two.world.ContactBegins();
    ASSERT_EQ(c1.size(), c2.size()) << "step " << i;
    // Contacts are matched by index, so their order must agree as well as their content.
    for (std::size_t c = 0; c < c1.size(); ++c) {
      ASSERT_EQ(c1[c].userIdA, c2[c].userIdA);
      ASSERT_EQ(c1[c].userIdB, c2[c].userIdB);
      ASSERT_TRUE(SameBits(&c1[c].pointOnA, &c2[c].pointOnA, sizeof(Vec3)));
    }
    begins += static_cast<int>(c1.size());
  }
  // The scene must actually collide for the comparison to mean something.
  EXPECT_GT(begins, 40);
}

TEST(PhysicsWorldDeterminismTest, AWorldBuiltLaterInTheProcessMatchesTheFirst) {
  std::vector<Pose> first;
  {
    Scene scene;
    for (int i = 0; i < 200; ++i) scene.Step(i);
    for (BodyId id : scene.bodies) first.push_back(scene.world.GetPose(id));
  }
  // Built only after the first scene has gone out of scope, so state left behind in the process
  // would show up as a difference.
  Scene again;
  for (int i = 0; i < 200; ++i) again.Step(i);
  for (std::size_t b = 0; b < again.bodies.size(); ++b) {
    Pose p = again.world.GetPose(again.bodies[b]);
    EXPECT_TRUE(SameBits(&p, &first[b], sizeof p)) << "body " << b;
  }
}

}  // namespace
}  // namespace engine
