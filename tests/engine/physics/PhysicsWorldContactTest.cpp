#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <vector>

#include "engine/physics/PhysicsWorld.h"
#include "tests/engine/physics/PhysicsTestScene.h"

namespace engine {
namespace {

using test::BallDesc;
using test::DT;
using test::KinematicBoxDesc;
using test::StaticBoxDesc;
using test::StepCollecting;

constexpr uint64_t BOX = 100;
constexpr uint64_t BALL = 200;

struct BounceCase {
  float ballRestitution;
  float dropHeight;
};

class BallBounceTest : public ::testing::TestWithParam<BounceCase> {};

// A bounce, read from the ball's own motion: the first step of an impact (the ball slowed by
// more than gravity explains) after a flight that took it over 1 cm above the box. Impacts after
// sub-centimetre hops are the same resting contact and may not give a begin.
TEST_P(BallBounceTest, GivesOneBeginPerBounceAndNoneWhileResting) {
  const BounceCase c = GetParam();
  const float radius = 0.25f;
  PhysicsWorld world;
  world.AddBody(StaticBoxDesc({0, -0.5f, 0}, {2, 0.5f, 1}, BOX, 1.0f));
  BodyId ball = world.AddBody(BallDesc({0, radius + c.dropHeight, 0}, radius, BALL, c.ballRestitution));

  std::vector<int> bounceSteps;
  std::vector<int> beginSteps;
  float previousVy = 0;
  float peakGap = c.dropHeight;
  bool inImpact = false;
  for (int step = 0; step < 500; ++step) {
    world.Step(DT);
    float vy = world.GetLinearVelocity(ball).y;
    float gap = world.GetPose(ball).position.y - radius;
    peakGap = std::max(peakGap, gap);
    bool impact = step > 0 && vy - previousVy > -9.81f * DT + 0.025f;
    if (impact && !inImpact) {
      if (peakGap > 0.01f) bounceSteps.push_back(step);
      peakGap = 0;
    }
    inImpact = impact;
    previousVy = vy;
    for (const ContactBegin& begin : world.ContactBegins()) {
      EXPECT_EQ(begin.userIdA, BOX);
      EXPECT_EQ(begin.userIdB, BALL);
      beginSteps.push_back(step);
    }
  }
  ASSERT_GE(bounceSteps.size(), 4u) << "the scene must really bounce";
  EXPECT_EQ(beginSteps, bounceSteps);
  EXPECT_LT(bounceSteps.back(), 400) << "the ball must come to rest well before the end";
}

INSTANTIATE_TEST_SUITE_P(Restitutions, BallBounceTest,
                         ::testing::Values(BounceCase{0.8f, 2.0f}, BounceCase{0.6f, 2.0f},
                                           BounceCase{0.5f, 1.0f}, BounceCase{0.8f, 0.5f}));

TEST(PhysicsWorldContactTest, BeginNamesBothBodiesWithPointsAndNormal) {
  PhysicsWorld world;
  // The ball is added first, so it is A.
  BodyId ball = world.AddBody(BallDesc({1, 1, 0}, 0.5f, BALL));
  BodyId box = world.AddBody(StaticBoxDesc({0, -0.5f, 0}, {3, 0.5f, 1}, BOX));
  std::vector<ContactBegin> begins = StepCollecting(world, 60);
  ASSERT_EQ(begins.size(), 1u);
  const ContactBegin& b = begins[0];
  EXPECT_EQ(b.bodyA, ball);
  EXPECT_EQ(b.bodyB, box);
  EXPECT_EQ(b.userIdA, BALL);
  EXPECT_EQ(b.userIdB, BOX);
  // Under the ball, on the box's top face; the normal points from the box up to the ball.
  EXPECT_NEAR(b.pointOnB.x, 1, 1e-3);
  EXPECT_NEAR(b.pointOnB.y, 0, 1e-3);
  EXPECT_NEAR(b.pointOnA.x, 1, 1e-3);
  EXPECT_NEAR(b.pointOnA.y, 0, 0.05);
  EXPECT_NEAR(b.Point().y, (b.pointOnA.y + b.pointOnB.y) / 2, 1e-6);
  EXPECT_NEAR(b.normalOnB.x, 0, 1e-4);
  EXPECT_NEAR(b.normalOnB.y, 1, 1e-4);
  EXPECT_NEAR(b.normalOnB.z, 0, 1e-4);
}

TEST(PhysicsWorldContactTest, PairOrderFollowsAddOrderNotManifoldOrder) {
  PhysicsWorld world;
  world.AddBody(StaticBoxDesc({0, -0.5f, 0}, {3, 0.5f, 1}, BOX));
  world.AddBody(BallDesc({1, 1, 0}, 0.5f, BALL));
  std::vector<ContactBegin> begins = StepCollecting(world, 60);
  ASSERT_EQ(begins.size(), 1u);
  EXPECT_EQ(begins[0].userIdA, BOX);
  EXPECT_EQ(begins[0].userIdB, BALL);
  // The normal still points from B (now the ball) towards A (the box).
  EXPECT_NEAR(begins[0].normalOnB.y, -1, 1e-4);
  EXPECT_NEAR(begins[0].pointOnA.y, 0, 1e-3);
}

struct LayerPair {
  int kinematicLayer;
  int staticLayer;
};

class KinematicStaticTest : public ::testing::TestWithParam<LayerPair> {};

TEST_P(KinematicStaticTest, DraggedBlockTouchingStaticBoxGivesOneBeginPerTouch) {
  PhysicsWorld world;
  BodyDesc goal = StaticBoxDesc({0, 0, 0}, {0.5f, 0.5f, 0.5f}, BOX);
  goal.layer = GetParam().staticLayer;
  world.AddBody(goal);
  BodyDesc blockDesc = KinematicBoxDesc({-3, 0, 0}, {0.5f, 0.5f, 0.5f}, 7);
  blockDesc.layer = GetParam().kinematicLayer;
  BodyId block = world.AddBody(blockDesc);

  // Drag right until the faces overlap by 0.2 m, hold a while, drag back out, then in again.
  std::vector<ContactBegin> begins;
  auto dragTo = [&](float targetX, int steps) {
    float startX = world.GetPose(block).position.x;
    for (int i = 1; i <= steps; ++i) {
      world.SetPose(block, {startX + (targetX - startX) * i / steps, 0, 0}, {});
      world.Step(DT);
      begins.insert(begins.end(), world.ContactBegins().begin(), world.ContactBegins().end());
    }
  };
  dragTo(-0.8f, 40);
  ASSERT_EQ(begins.size(), 1u);
  EXPECT_EQ(begins[0].userIdA, BOX);
  EXPECT_EQ(begins[0].userIdB, 7u);
  EXPECT_NEAR(begins[0].pointOnA.x, -0.5f, 0.05f);
  dragTo(-0.8f, 30);  // held in place
  dragTo(-0.9f, 10);  // still touching
  EXPECT_EQ(begins.size(), 1u);
  dragTo(-3, 20);
  dragTo(-0.9f, 20);
  EXPECT_EQ(begins.size(), 2u);
}

// Layers only filter casts: they must not stop a kinematic/static pair from meeting.
INSTANTIATE_TEST_SUITE_P(Layers, KinematicStaticTest,
                         ::testing::Values(LayerPair{0, 0}, LayerPair{3, 7}, LayerPair{31, 0}));

TEST(PhysicsWorldContactTest, KinematicBlockPushesBallWithItsMotionVelocity) {
  PhysicsWorld world;
  BodyDesc ballDesc = BallDesc({0, 0, 0}, 0.25f, BALL, 1.0f);
  ballDesc.useGravity = false;
  BodyId ball = world.AddBody(ballDesc);
  // Started so that a step begins 1 mm short of the ball: the hit then has no overlap to push
  // out, which would add speed of its own.
  const float startX = -0.981f;
  BodyDesc blockDesc = KinematicBoxDesc({startX, 0, 0}, {0.25f, 0.5f, 0.5f}, 7);
  blockDesc.restitution = 1;
  BodyId block = world.AddBody(blockDesc);
  int begins = 0;
  for (int i = 1; i <= 20; ++i) {
    world.SetPose(block, {startX + 3.0f * DT * i, 0, 0}, {});  // 3 m/s
    world.Step(DT);
    begins += static_cast<int>(world.ContactBegins().size());
  }
  EXPECT_EQ(begins, 1);
  EXPECT_NEAR(world.GetLinearVelocity(block).x, 3, 1e-3);
  // An elastic hit by an immovable block at 3 m/s sends the ball off at twice that.
  EXPECT_NEAR(world.GetLinearVelocity(ball).x, 6, 0.1);
}

TEST(PhysicsWorldContactTest, BodiesOfACompoundCupGiveOneBeginPerPair) {
  PhysicsWorld world;
  BodyDesc cup;
  cup.shape = test::CupShape(2, 1);
  cup.mass = 0;
  cup.userId = BOX;
  world.AddBody(cup);
  // Resting in the corner: it touches the floor and the left wall, two child boxes at once.
  BodyId ball = world.AddBody(BallDesc({-1 + 0.25f, 0.25f, 0}, 0.25f, BALL));
  world.SetLinearVelocity(ball, {-0.5f, -0.5f, 0});
  std::vector<ContactBegin> begins = StepCollecting(world, 100);
  ASSERT_EQ(begins.size(), 1u);
  EXPECT_EQ(begins[0].userIdB, BALL);
  EXPECT_NEAR(world.GetPose(ball).position.x, -0.75f, 0.01f);
  EXPECT_NEAR(world.GetPose(ball).position.y, 0.25f, 0.01f);
}

TEST(PhysicsWorldContactTest, DisabledBodyGetsNoContactsAndStaysPut) {
  PhysicsWorld world;
  world.AddBody(StaticBoxDesc({0, -0.5f, 0}, {2, 0.5f, 1}, BOX));
  BodyDesc ballDesc = BallDesc({0, 0.2f, 0}, 0.25f, BALL);  // already overlapping the box
  ballDesc.enabled = false;
  BodyId ball = world.AddBody(ballDesc);
  EXPECT_FALSE(world.IsEnabled(ball));
  EXPECT_TRUE(StepCollecting(world, 50).empty());
  EXPECT_EQ(world.GetPose(ball).position, (Vec3{0, 0.2f, 0}));

  world.SetEnabled(ball, true);
  EXPECT_TRUE(world.IsEnabled(ball));
  world.Step(DT);
  ASSERT_EQ(world.ContactBegins().size(), 1u);
  EXPECT_EQ(world.ContactBegins()[0].userIdB, BALL);
}

TEST(PhysicsWorldContactTest, ReEnablingATouchingBodyStartsANewContact) {
  PhysicsWorld world;
  world.AddBody(StaticBoxDesc({0, -0.5f, 0}, {2, 0.5f, 1}, BOX));
  BodyId ball = world.AddBody(BallDesc({0, 0.3f, 0}, 0.25f, BALL));
  EXPECT_EQ(StepCollecting(world, 100).size(), 1u);  // landed and resting
  world.SetEnabled(ball, false);
  world.SetEnabled(ball, true);
  std::vector<ContactBegin> begins = StepCollecting(world, 50);
  ASSERT_EQ(begins.size(), 1u);
  // Enabled again after the box, so the ball is now B.
  EXPECT_EQ(begins[0].bodyB, ball);
}

TEST(PhysicsWorldContactTest, HandlersMayRemoveAndDisableBodiesWhileDispatching) {
  PhysicsWorld world;
  BodyId box = world.AddBody(StaticBoxDesc({0, -0.5f, 0}, {3, 0.5f, 1}, BOX));
  BodyId left = world.AddBody(BallDesc({-1, 0.5f, 0}, 0.25f, 1));
  BodyId right = world.AddBody(BallDesc({1, 0.5f, 0}, 0.25f, 2));
  // Both balls land in the same step.
  int step = 0;
  while (world.ContactBegins().empty() && step++ < 100) world.Step(DT);
  ASSERT_EQ(world.ContactBegins().size(), 2u);

  // The first handler removes the box and disables the other ball; the caller then skips the
  // second begin because its bodies are gone.
  std::vector<uint64_t> handled;
  for (const ContactBegin& begin : world.ContactBegins()) {
    if (!world.IsEnabled(begin.bodyA) || !world.IsEnabled(begin.bodyB)) continue;
    handled.push_back(begin.userIdB);
    world.RemoveBody(box);
    world.SetEnabled(right, false);
    world.AddBody(BallDesc({5, 5, 0}, 0.25f, 3));  // adding while dispatching is fine too
  }
  EXPECT_EQ(handled, (std::vector<uint64_t>{1}));
  EXPECT_FALSE(world.IsValid(box));
  EXPECT_FALSE(world.IsEnabled(box));

  // With the box gone the left ball falls; nothing it touched is left to begin with.
  float y = world.GetPose(left).position.y;
  EXPECT_TRUE(StepCollecting(world, 20).empty());
  EXPECT_LT(world.GetPose(left).position.y, y - 0.3f);
}

TEST(PhysicsWorldContactTest, BodyAddedInARemovedBodysSlotStartsFresh) {
  PhysicsWorld world;
  BodyId box = world.AddBody(StaticBoxDesc({0, -0.5f, 0}, {3, 0.5f, 1}, BOX));
  world.AddBody(BallDesc({0, 0.3f, 0}, 0.25f, BALL));
  EXPECT_EQ(StepCollecting(world, 50).size(), 1u);
  world.RemoveBody(box);
  // Same slot, same place: it must count as a new touch, not as the old pair going on.
  BodyId again = world.AddBody(StaticBoxDesc({0, -0.5f, 0}, {3, 0.5f, 1}, BOX + 1));
  EXPECT_EQ(again.index, box.index);
  EXPECT_NE(again, box);
  std::vector<ContactBegin> begins = StepCollecting(world, 5);
  ASSERT_EQ(begins.size(), 1u);
  EXPECT_EQ(begins[0].userIdB, BOX + 1);
}

struct RestitutionCase {
  float ball;
  float box;
};

class RestitutionTest : public ::testing::TestWithParam<RestitutionCase> {};

TEST_P(RestitutionTest, ReboundSpeedIsImpactSpeedTimesTheProduct) {
  PhysicsWorld world;
  world.AddBody(StaticBoxDesc({0, -0.5f, 0}, {2, 0.5f, 1}, BOX, GetParam().box));
  // Five steps at 5 m/s leave it 1 mm above the box: it meets it without an overlap to push out
  // (Bullet takes the last gap / dt, here 0.05 m/s, off the rebound).
  BodyDesc ballDesc = BallDesc({0, 0.25f + 0.001f + 0.5f, 0}, 0.25f, BALL, GetParam().ball);
  ballDesc.useGravity = false;
  BodyId ball = world.AddBody(ballDesc);
  world.SetLinearVelocity(ball, {0, -5, 0});
  for (int i = 0; i < 25; ++i) world.Step(DT);
  float expected = 5 * GetParam().ball * GetParam().box;
  EXPECT_NEAR(world.GetLinearVelocity(ball).y, expected, 0.08f);
}

INSTANTIATE_TEST_SUITE_P(Products, RestitutionTest,
                         ::testing::Values(RestitutionCase{1, 1}, RestitutionCase{0.5f, 1},
                                           RestitutionCase{0.5f, 0.5f}, RestitutionCase{1, 0},
                                           RestitutionCase{0, 1}));

TEST(PhysicsWorldContactTest, WorldsSideBySideKeepTheirOwnContacts) {
  PhysicsWorld landing;
  PhysicsWorld falling;
  landing.AddBody(StaticBoxDesc({0, -0.5f, 0}, {2, 0.5f, 1}, BOX));
  landing.AddBody(BallDesc({0, 0.5f, 0}, 0.25f, BALL));
  falling.AddBody(BallDesc({0, 0.5f, 0}, 0.25f, BALL));
  int landingBegins = 0;
  for (int i = 0; i < 50; ++i) {
    landing.Step(DT);
    falling.Step(DT);
    landingBegins += static_cast<int>(landing.ContactBegins().size());
    EXPECT_TRUE(falling.ContactBegins().empty());
  }
  EXPECT_EQ(landingBegins, 1);
}

TEST(PhysicsWorldContactTest, StepRejectsNonPositiveTime) {
  PhysicsWorld world;
  for (float dt : {0.0f, -0.02f, std::nanf("")}) {
    EXPECT_THROW(world.Step(dt), std::invalid_argument) << dt;
  }
}

}  // namespace
}  // namespace engine
