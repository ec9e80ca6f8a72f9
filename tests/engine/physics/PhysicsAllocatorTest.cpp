// A steady step allocates nothing (Bullet's allocations counted), also while pooled balls leave and
// re-enter the world and balls meet open cups; Bullet's blocks go back to the free lists, not the heap.
#include "engine/physics/PhysicsAllocator.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/physics/PhysicsWorld.h"
#include "tests/engine/physics/PhysicsTestScene.h"
#include "tests/support/AllocationCounter.h"

namespace engine {
namespace {

constexpr int BALLS = 120;
constexpr int STEPS_AWAY = 40;  // a parked ball comes back this many steps after leaving
constexpr float FALL_OUT_Y = -6;

Vec3 Launch(int i) {
  return {-3.9f + 0.6f * static_cast<float>(i % 14), 4 + 0.6f * static_cast<float>(i / 14), 0};
}

/// Balls rain on two open cups and a ledge; a ball that falls out is disabled (parked the way
/// the ball pool parks it) and launched again from the top a while later.
class RecyclingField {
 public:
  RecyclingField() {
    for (float x : {-2.5f, 2.5f}) {
      BodyDesc cup;
      cup.shape = test::CupShape(2.2f, 1);
      cup.mass = 0;
      cup.position = {x, -1, 0};
      cup.restitution = 0.3f;
      world.AddBody(cup);
    }
    world.AddBody(test::StaticBoxDesc({0, 1.5f, 0}, {1, 0.1f, 0.5f}, 0, 0.5f, Quat::Euler(0, 0, 25)));
    for (int i = 0; i < BALLS; ++i) {
      BodyDesc d = test::BallDesc(Launch(i), 0.2f, static_cast<uint64_t>(i + 1), 0.5f);
      d.lockToPlaneZ = true;
      balls.push_back(world.AddBody(d));
    }
    parkedAt.assign(BALLS, -1);
  }

  void Step() {
    world.Step(test::DT);
    // A ball meeting a cup (static, user id 0, below the ledge) leaves play at once, as a goal
    // hands its ball back to the pool.
    for (const ContactBegin& b : world.ContactBegins()) {
      if (b.userIdA == 0 && b.userIdB > 0) Score(b.bodyB);
      if (b.userIdB == 0 && b.userIdA > 0) Score(b.bodyA);
    }
    for (int i = 0; i < BALLS; ++i) {
      if (parkedAt[i] < 0 && world.GetPose(balls[i]).position.y < FALL_OUT_Y) Park(i);
      if (parkedAt[i] >= 0 && step - parkedAt[i] >= STEPS_AWAY) {
        world.SetPose(balls[i], Launch(i), {});
        world.SetLinearVelocity(balls[i], {});
        world.SetEnabled(balls[i], true);
        parkedAt[i] = -1;
        ++relaunched;
      }
    }
    ++step;
  }

  PhysicsWorld world;
  std::vector<BodyId> balls;
  std::vector<int> parkedAt;  ///< step a ball left play, -1 while in play
  int step = 0;
  int relaunched = 0;
  int scored = 0;

 private:
  void Score(BodyId ball) {
    const int i = static_cast<int>(world.GetUserId(ball)) - 1;
    if (parkedAt[i] >= 0 || world.GetPose(ball).position.y > 0) return;
    ++scored;
    Park(i);
  }

  void Park(int i) {
    world.SetEnabled(balls[i], false);
    parkedAt[i] = step;
  }
};

TEST(PhysicsAllocatorTest, RecycledBallsMeetingCupsAllocateNothingInASteadyStep) {
  RecyclingField field;
  for (int i = 0; i < 1500; ++i) field.Step();  // every buffer and free list at its size
  const int relaunchedBefore = field.relaunched, scoredBefore = field.scored;
  const long before = support::AllocationCount();
  for (int i = 0; i < 500; ++i) field.Step();
  EXPECT_EQ(support::AllocationCount() - before, 0);
  // The steps counted did what they are meant to exercise.
  EXPECT_GT(field.relaunched - relaunchedBefore, 100);
  EXPECT_GT(field.scored - scoredBefore, 20);
}

TEST(PhysicsAllocatorTest, BodiesAddedAfterOthersWereRemovedTakeTheirMemory) {
  PhysicsWorld world;
  std::vector<BodyId> ids;
  ids.reserve(20);
  auto addBalls = [&] {
    for (int i = 0; i < 20; ++i)
      ids.push_back(world.AddBody(test::BallDesc({static_cast<float>(i), 0, 0}, 0.5f, 0)));
    world.Step(test::DT);
  };
  addBalls();
  world.Step(test::DT);  // the contact diff's second buffer
  const std::size_t freeBefore = PhysicsAllocator::FreeBlocks();
  for (BodyId id : ids) world.RemoveBody(id);
  ids.clear();
  // Shape, body and broadphase proxy of each: back in the lists, not given to the heap.
  EXPECT_GE(PhysicsAllocator::FreeBlocks(), freeBefore + 3 * 20);
  const long before = support::AllocationCount();
  addBalls();
  EXPECT_EQ(support::AllocationCount() - before, 0);
}

}  // namespace
}  // namespace engine
