// A steady physics step allocates nothing through operator new once the scene has grown its
// buffers: 300 balls bouncing into a pile on a floor between two walls.
#include <gtest/gtest.h>

#include "engine/physics/PhysicsWorld.h"
#include "tests/engine/physics/PhysicsTestScene.h"
#include "tests/support/AllocationCounter.h"

namespace engine {
namespace {

TEST(PhysicsWorldAllocation, ASteadyStepOfThreeHundredBallsAllocatesNothing) {
  PhysicsWorld world;
  world.AddBody(test::StaticBoxDesc({0, -0.5f, 0}, {5, 0.5f, 1}, 1, 1));
  world.AddBody(test::StaticBoxDesc({-5.2f, 3, 0}, {0.2f, 3.5f, 1}, 2, 1));
  world.AddBody(test::StaticBoxDesc({5.2f, 3, 0}, {0.2f, 3.5f, 1}, 3, 1));
  for (int i = 0; i < 300; ++i) {
    BodyDesc ball = test::BallDesc(
        {-3.8f + 0.4f * static_cast<float>(i % 20), 3.5f + 0.4f * static_cast<float>(i / 20), 0}, 0.15f,
        100 + static_cast<uint64_t>(i), 0.5f);
    ball.lockToPlaneZ = true;
    world.AddBody(ball);
  }
  for (int s = 0; s < 250; ++s) world.Step(test::DT);  // 5 s: the fall, the bounces, the pile

  std::size_t begins = 0;
  const long allocations = support::AllocationsDuring([&] {
    for (int s = 0; s < 500; ++s) {
      world.Step(test::DT);
      begins += world.ContactBegins().size();
    }
  });
  EXPECT_EQ(allocations, 0) << "in 500 steps";
  EXPECT_GT(begins, 0u) << "the pile still moves and touches";
}

}  // namespace
}  // namespace engine
