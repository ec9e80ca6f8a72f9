/*
 * Checks how launched balls are reset, aged and returned to the pool. A test first makes a manager
 * and a filled pool, launches with Generate, then steps the engine with Frames or releases a ball
 * by hand, and compares the pool's active and free lists. Frames age balls and take dead ones out
 * after Activate(true); before that they leave them alone. The expected numbers rest on a frame of
 * 1/30 s.
 */
#include "game/stage/BallManager.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

#include "engine/core/Log.h"
#include "tests/game/stage/StageFixture.h"

namespace {

class BallManagerTest : public StageFixture {
 protected:
  // Both lists keep their order: balls in play stand in launch order and freed ones are appended.
  // Comparing raw pointers therefore checks identity and order together.
  std::vector<Ball*> Active() const { return Balls(pool->ActiveList()); }
  std::vector<Ball*> Free() const { return Balls(pool->DeactiveList()); }
  static std::vector<Ball*> Balls(const std::vector<engine::Ref<Ball>>& list) {
    std::vector<Ball*> out;
    for (const auto& b : list) out.push_back(b.Get());
    return out;
  }
};

TEST_F(BallManagerTest, GenerateLaunchesAFreshBallAtRestAtThePosition) {
  MakeFilledManager(2, 7.5f);
  Ball& used = manager->Generate({0, 0, 0}, ColorType::Red);
  Frames(10);  // it falls, gains speed and ages
  used.GetTransform().SetLocalRotation(engine::Quat::Euler(0, 0, 40));
  pool->ReleaseDirect(used);

  Ball& ball = manager->Generate({4, 30, 0}, ColorType::Blue);
  ASSERT_EQ(&ball, &used) << "the freed ball is the last free one";
  EXPECT_EQ(ball.GetTransform().Position(), engine::Vec3(4, 30, 0));
  EXPECT_EQ(ball.GetTransform().LocalRotation(), engine::Quat::Identity());
  EXPECT_EQ(ball.ballRigidbody->Velocity(), engine::Vec3::Zero());
  EXPECT_EQ(ball.ballRigidbody->AngularVelocity(), engine::Vec3::Zero());
  EXPECT_EQ(ball.DeadTime(), 7.5f);
  EXPECT_EQ(ball.ColorType(), ColorType::Blue);
  EXPECT_EQ(ball.render->material, blue);
  EXPECT_EQ(Active(), (std::vector<Ball*>{&ball}));

  // From rest it falls under gravity from the launch point, in the plane z = 0.
  Frames(15);
  engine::Vec3 p = ball.GetTransform().Position();
  EXPECT_NEAR(p.x, 4, 1e-4);
  // Fifteen frames of 1/30 s make 0.5 s, so the drop is 0.5 * 9.81 * 0.25 = 1.226 and y should be
  // near 28.774. The wide tolerance leaves room for integrating in steps.
  EXPECT_NEAR(p.y, 30 - 0.5 * 9.81 * 0.5 * 0.5, 0.1);
  EXPECT_EQ(p.z, 0);
}

TEST_F(BallManagerTest, ABallWithoutRendererIsResetWithoutMaterial) {
  MakeManager(BallTemplate(10, false), {{ColorType::Green, green}});
  // A fill makes its first ball inside StartTask, so a pool of one is ready without stepping a
  // frame.
  pool->StartTask(pool->InitTask(1));
  Ball& ball = manager->Generate({}, ColorType::Green);
  EXPECT_EQ(ball.ColorType(), ColorType::Green);
  EXPECT_FALSE(ball.render);
}

TEST_F(BallManagerTest, DeathIsBelowMinus25OrAtNoLifeLeft) {
  MakeFilledManager(1, 1.0f);
  struct Case {
    float y;
    float aged;
    bool dead;
  };
  const Case cases[] = {
      {-25.0f, 0.0f, false},                        // exactly on the line stays in play
      {-25.001f, 0.0f, true},                       // anything below is out
      {-40.0f, 0.0f, true},   {0.0f, 0.5f, false},  // life left
      {0.0f, 1.0f, true},                           // DeadTime exactly 0
      {0.0f, 2.0f, true},
  };
  for (const Case& c : cases) {
    // With one ball in the pool, each round gets the same ball back, and Generate restores its
    // life to 1 s. Ageing by 0.5 then leaves 0.5, whatever the previous case took off.
    Ball& ball = manager->Generate({0, c.y, 0}, ColorType::Red);
    ball.UpdateLife(c.aged);
    EXPECT_EQ(ball.IsDead(), c.dead) << "y " << c.y << ", aged " << c.aged;
    pool->ReleaseDirect(ball);
  }
}

TEST_F(BallManagerTest, WhileInactiveBallsAreNeitherAgedNorTakenOut) {
  MakeFilledManager(2, 0.05f);
  ASSERT_FALSE(manager->IsActive());
  Ball& fallen = manager->Generate({0, -30, 0}, ColorType::Red);
  // Five frames are about 0.167 s, more than the 0.05 s of life, and the ball starts below -25.
  // Either cause would take it out if the manager were active.
  Frames(5);
  EXPECT_EQ(Active(), (std::vector<Ball*>{&fallen}));
  EXPECT_TRUE(manager->ExistActive());
  EXPECT_EQ(fallen.DeadTime(), 0.05f);
  EXPECT_TRUE(fallen.GetGameObject().ActiveSelf());

  manager->Activate(true);
  Frames(1);
  EXPECT_TRUE(Active().empty());
  EXPECT_FALSE(manager->ExistActive());
  EXPECT_EQ(Free().back(), &fallen);
  EXPECT_FALSE(fallen.GetGameObject().ActiveSelf());
}

TEST_F(BallManagerTest, ActiveManagerAgesBallsByTheFrameTimeAndFreesThemWhenTheirLifeEnds) {
  MakeFilledManager(3, 0.05f);
  manager->Activate(true);
  Ball& first = manager->Generate({0, 0, 0}, ColorType::Red);
  Frames(1);
  // Launching one frame later staggers the two lives, so the balls must leave in different frames:
  // first after frame 2, second after frame 3.
  Ball& second = manager->Generate({5, 0, 0}, ColorType::Green);
  EXPECT_NEAR(first.DeadTime(), 0.05f - 1.0f / 30, 1e-6);
  EXPECT_EQ(Active(), (std::vector<Ball*>{&first, &second}));
  Frames(1);  // first is at -1/60: out; second has 1/60 left
  EXPECT_EQ(Active(), (std::vector<Ball*>{&second}));
  EXPECT_EQ(Free().back(), &first);
  Frames(1);
  EXPECT_TRUE(Active().empty());
}

TEST_F(BallManagerTest, KillAllFreesEveryBallInPlayInLaunchOrder) {
  MakeFilledManager(4);
  std::vector<Ball*> launched;
  for (int i = 0; i < 3; ++i) launched.push_back(&manager->Generate({3.0f * i, 0, 0}, ColorType::Red));
  // Launches take from the back of the free list, so the first of the four balls is the one left
  // over.
  Ball* spare = Free()[0];
  manager->KillAll();
  EXPECT_TRUE(Active().empty());
  EXPECT_FALSE(manager->ExistActive());
  // Killed balls go behind the spare in launch order, which makes launched[2] the next ball to be
  // handed out.
  EXPECT_EQ(Free(), (std::vector<Ball*>{spare, launched[0], launched[1], launched[2]}));
  for (Ball* b : launched) EXPECT_FALSE(b->GetGameObject().ActiveSelf());
}

TEST_F(BallManagerTest, AScoredBallIsNotAgedAgain) {
  MakeFilledManager(2, 1.0f);
  manager->Activate(true);
  Ball& scored = manager->Generate({0, 0, 0}, ColorType::Red);
  Frames(1);
  pool->ReleaseDirect(scored);
  // Read after the release, so a manager still ageing the ball would show up as a drop of 0.1 s
  // over the three frames.
  const float left = scored.DeadTime();
  Frames(3);
  EXPECT_EQ(scored.DeadTime(), left);
  EXPECT_EQ(Free().back(), &scored);
  EXPECT_EQ(Free().size(), 2u) << "freed once";
}

TEST_F(BallManagerTest, AColourWithoutMaterialThrowsAndLaunchesNothing) {
  MakeManager(BallTemplate(), {{ColorType::Red, red}, {ColorType::Green, green}});
  pool->StartTask(pool->InitTask(2));
  // The second ball of the fill is made in the frame after the one that starts it.
  Frames(1);
  try {
    manager->Generate({}, ColorType::Blue);
    FAIL() << "no error";
  } catch (const std::out_of_range& e) {
    EXPECT_STREQ(e.what(),
                 "Failed to generate a ball of colour 'Blue': it has no entry in colorInfoList of "
                 "'BallManager(Clone)'.");
  }
  // The failed launch must cost the pool nothing: no ball is in play and both are still free.
  EXPECT_TRUE(Active().empty());
  EXPECT_EQ(Free().size(), 2u);
}

TEST_F(BallManagerTest, AColourListedTwiceIsAnErrorOnCreation) {
  MakeManager(BallTemplate(), {{ColorType::Red, red}, {ColorType::Green, green}, {ColorType::Red, blue}});
  // The duplicate is reported through the log while the manager is being created, so no launch is
  // needed to see it.
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error,
                           "BallManager(Clone): Failed to create ball manager 'BallManager(Clone)': colour "
                           "'Red' is listed twice in colorInfoList."));
}

}  // namespace
