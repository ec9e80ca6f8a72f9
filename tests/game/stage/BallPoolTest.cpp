/*
 * Checks how the pool fills over several frames, hands out balls and takes them back. InitTask
 * puts inactive balls on the free list, Generate moves the last of them to the active list or
 * makes a new one when none is free, and ReleaseDirect moves a ball back. Tests that need more
 * than one free ball step a frame after starting the fill, because its first frame makes just one.
 */
#include "game/stage/BallPool.h"

#include <gtest/gtest.h>

#include <vector>

#include "tests/game/stage/StageFixture.h"

namespace {

class BallPoolTest : public StageFixture {
 protected:
  // Blue has no material here, so launches in these tests must use Red or Green. The pool starts
  // unfilled, and a test that wants free balls starts the fill itself.
  BallPoolTest() { MakeManager(BallTemplate(), {{ColorType::Red, red}, {ColorType::Green, green}}); }

  std::vector<Ball*> Free() const {
    std::vector<Ball*> out;
    for (const auto& b : pool->DeactiveList()) out.push_back(b.Get());
    return out;
  }
};

TEST_F(BallPoolTest, FillMakesOneBallInItsFirstFrameThenThirtyAFrame) {
  // The frame that starts the fill makes the first ball; each later frame makes 30.
  engine::TaskHandle fill = pool->StartTask(pool->InitTask(100));
  std::vector<std::size_t> counts{pool->DeactiveList().size()};
  for (int frame = 2; frame <= 5; ++frame) {
    EXPECT_TRUE(pool->ActiveList().empty());
    // Checked before stepping, so the task must still be running at 91 balls and finish in the
    // frame that makes the last 9.
    EXPECT_FALSE(fill.IsDone()) << "frame " << frame;
    Frames(1);
    counts.push_back(pool->DeactiveList().size());
  }
  EXPECT_EQ(counts, (std::vector<std::size_t>{1, 31, 61, 91, 100}));
  EXPECT_TRUE(fill.IsDone());
  EXPECT_TRUE(pool->ActiveList().empty());
  for (const auto& b : pool->DeactiveList()) {
    EXPECT_EQ(b->Name(), "Ball");
    EXPECT_FALSE(b->GetGameObject().ActiveSelf());
    EXPECT_EQ(b->GetTransform().Parent(), &pool->GetTransform()) << "filled balls live under the pool";
  }
}

TEST_F(BallPoolTest, LaunchWithNoFreeBallMakesANewOneOutsideThePool) {
  // A fill of zero leaves the free list empty, which forces Generate to make its ball from the
  // template.
  pool->StartTask(pool->InitTask(0));
  Ball& ball = manager->Generate({1, 2, 0}, ColorType::Red);
  EXPECT_EQ(ball.Name(), "Ball") << "named like the template, without (Clone)";
  EXPECT_EQ(ball.GetTransform().Parent(), nullptr);
  EXPECT_TRUE(ball.GetGameObject().ActiveSelf());
  ASSERT_EQ(pool->ActiveList().size(), 1u);
  EXPECT_EQ(pool->ActiveList()[0], &ball);
  // The pool grows without limit: the next launch makes yet another.
  Ball& second = manager->Generate({1, 2, 0}, ColorType::Red);
  EXPECT_NE(&second, &ball);
  EXPECT_EQ(pool->ActiveList().size(), 2u);
}

TEST_F(BallPoolTest, LaunchTakesTheLastFreeBall) {
  pool->StartTask(pool->InitTask(3));
  Frames(1);
  std::vector<Ball*> abc = Free();
  ASSERT_EQ(abc.size(), 3u);
  Ball& launched = manager->Generate({}, ColorType::Green);
  EXPECT_EQ(&launched, abc[2]);
  EXPECT_EQ(Free(), (std::vector<Ball*>{abc[0], abc[1]}));
}

TEST_F(BallPoolTest, ReleaseDirectTakesTheBallOutOfPlayAtOnceAndOnlyOnce) {
  pool->StartTask(pool->InitTask(3));
  Frames(1);
  Ball& a = manager->Generate({0, 0, 0}, ColorType::Red);
  Ball& b = manager->Generate({3, 0, 0}, ColorType::Red);
  pool->ReleaseDirect(a);
  ASSERT_EQ(pool->ActiveList().size(), 1u);
  EXPECT_EQ(pool->ActiveList()[0], &b);
  EXPECT_FALSE(a.GetGameObject().ActiveSelf());
  EXPECT_EQ(Free().back(), &a);
  // Two goals touched in one step: the second release must not list the ball twice.
  pool->ReleaseDirect(a);
  // Three balls were made and two launched, leaving one free; releasing a makes two. A second
  // entry for a would let two later launches share one ball.
  EXPECT_EQ(Free().size(), 2u);
}

TEST_F(BallPoolTest, ABallDestroyedWithItsSceneIsNeverHandedOut) {
  pool->StartTask(pool->InitTask(2));
  Frames(1);
  std::vector<Ball*> free = Free();
  // The last free ball is destroyed because it is the one the next launch would take. The pool has
  // to pass over it and hand out free[0].
  engine::Destroy(free[1]->GetGameObject());
  Frames(1);
  EXPECT_EQ(&manager->Generate({}, ColorType::Red), free[0]);
}

TEST_F(BallPoolTest, ATemplateWithoutABallIsAClearError) {
  // No fill has run, so the launch has to create a ball and meets the template that lacks the
  // component.
  pool->ballTemplate = engine::Template::Make<engine::Transform>("Rock", nullptr);
  try {
    manager->Generate({}, ColorType::Red);
    FAIL() << "no error";
  } catch (const std::logic_error& e) {
    EXPECT_STREQ(e.what(), "Failed to create a ball from template 'Rock': its root has no Ball component.");
  }
  EXPECT_TRUE(pool->ActiveList().empty());
}

}  // namespace
