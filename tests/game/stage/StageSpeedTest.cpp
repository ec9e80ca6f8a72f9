// The stage's time scale: the holds of an ad and a question over the play-out's speed, and a
// speed that brings a decided attempt's result within its second and a half.
#include "game/stage/StageSpeed.h"

#include <gtest/gtest.h>

#include <cmath>

#include "tests/support/EngineFixture.h"

namespace {

constexpr double FRAME = 1.0 / 30;

/// Frames a play-out at `speed` takes: one launch a frame, then the longest life run out.
int FramesToPlayOut(const StageSpeed::Left& left, float speed) {
  return left.toLaunch + static_cast<int>(std::ceil(left.longestLife / (speed * FRAME)));
}

struct SpeedCase {
  const char* what;
  StageSpeed::Left left;
  float speed;  ///< 0: anything that fits in time
};

TEST(StageSpeedTest, ThePlayOutIsFastEnoughForEveryLaunchAndEveryLifeInTime) {
  const SpeedCase cases[] = {
      {"a ball about to go", {0, 1, 0.1f}, StageSpeed::MIN_PLAY_OUT},
      {"nothing left", {0, 1, 0}, StageSpeed::MIN_PLAY_OUT},
      {"a fresh ball in play", {0, 0.04f, 10}, 0},
      {"twenty to launch", {20, 0.04f, 10}, 0},
      // Launches every frame even where the goals are far from full and the wait is long.
      {"a long wait between launches", {3, 1, 10}, 0},
      {"more to launch than frames", {60, 0.04f, 10}, StageSpeed::MAX_PLAY_OUT},
  };
  for (const SpeedCase& c : cases) {
    SCOPED_TRACE(c.what);
    const float speed = StageSpeed::PlayOutSpeed(c.left, StageSpeed::RESULT_SECONDS, FRAME);
    EXPECT_GE(speed, StageSpeed::MIN_PLAY_OUT);
    EXPECT_LE(speed, StageSpeed::MAX_PLAY_OUT);
    if (c.speed > 0) {
      EXPECT_EQ(speed, c.speed);
      continue;
    }
    EXPECT_LE(FramesToPlayOut(c.left, speed), 45);
    if (c.left.toLaunch > 0) {
      EXPECT_GT(speed * FRAME, c.left.interval) << "a launch in every frame";
    }
  }
  // Later in the play-out, with less time left, the same leftovers need more speed.
  const StageSpeed::Left left{5, 0.04f, 10};
  EXPECT_GT(StageSpeed::PlayOutSpeed(left, 0.5, FRAME), StageSpeed::PlayOutSpeed(left, 1.5, FRAME));
}

TEST(StageSpeedTest, SlowFramesStepNoMoreThanTheFastestPlayOutOfTargetFrames) {
  constexpr float MAX = StageSpeed::MAX_PLAY_OUT;
  EXPECT_EQ(StageSpeed::WithinStepBudget(MAX, FRAME, FRAME), MAX) << "frames on time: as fast as asked";
  EXPECT_EQ(StageSpeed::WithinStepBudget(10, FRAME, FRAME / 2), 10.0f) << "fast frames are not sped up";
  // A frame of 1/3 s, the wall clock's cap, would take 667 steps at the full speed.
  const float slow = StageSpeed::WithinStepBudget(MAX, FRAME, 1.0 / 3);
  EXPECT_NEAR(slow * (1.0 / 3), MAX * FRAME, 1e-4) << "the same game time a frame as a target frame's";
  EXPECT_EQ(StageSpeed::WithinStepBudget(2, FRAME, 1.0 / 3), 2.0f) << "a slow speed needs no cap";
}

class StageSpeedHoldTest : public EngineFixture {};

TEST_F(StageSpeedHoldTest, AnyHoldStandsTheStageStillAndTheLastOneLetGoRestoresItsSpeed) {
  StageSpeed speed;
  speed.SetHold(StageSpeed::Hold::Ad, true);
  EXPECT_EQ(engine::Time::TimeScale(), 0.0f);
  speed.SetHold(StageSpeed::Hold::Question, true);
  speed.SetHold(StageSpeed::Hold::Ad, false);
  EXPECT_EQ(engine::Time::TimeScale(), 0.0f) << "the question still holds it";
  EXPECT_TRUE(speed.Held(StageSpeed::Hold::Question));
  EXPECT_FALSE(speed.Held(StageSpeed::Hold::Ad));
  speed.SetHold(StageSpeed::Hold::Question, false);
  EXPECT_EQ(engine::Time::TimeScale(), 1.0f);
  speed.EndPlayOut();
  EXPECT_EQ(engine::Time::TimeScale(), 1.0f);
}

}  // namespace
