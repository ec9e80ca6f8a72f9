// The title's demo ball spawner: its rhythm over a whole cycle, its colours and where it releases.
#include "game/scene/Title.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "tests/game/stage/StageFixture.h"

namespace {

class TitleTest : public StageFixture {};

TEST_F(TitleTest, ReleasesOneBallPerIntervalExceededCyclingTheColours) {
  MakeFilledManager(60);
  engine::Time::SetTargetFrameRate(20);
  auto& title = engine::GameObject::Create("Title").AddComponent<Title>();
  EXPECT_EQ(engine::Time::TargetFrameRate(), 30) << "the title asks for the game's frame rate";
  title.generatePosition = {3, 34, 0};
  title.generateInterval = 0.5f;
  // Frames of 1/32 s: the sums of the waits are exact, so "exceeds" is plain to count.
  engine::Time::SetTargetFrameRate(32);

  std::vector<long> releases;
  std::vector<ColorType> colors;
  for (long frame = 1; releases.size() < 43 && frame < 2000; ++frame) {
    const std::size_t before = pool->ActiveList().size();
    Frames(1);
    if (pool->ActiveList().size() > before) {
      ASSERT_EQ(pool->ActiveList().size(), before + 1) << "one ball a frame at most";
      releases.push_back(frame);
      const Ball& ball = *pool->ActiveList().back();
      colors.push_back(ball.ColorType());
      if (releases.size() == 1) {
        EXPECT_EQ(ball.GetTransform().Position(), (engine::Vec3{3, 34, 0}));
      }
    }
  }
  ASSERT_EQ(releases.size(), 43u);
  // time counts from the frame before the first release step: 0.5 s = 16 frames, exceeded after 17.
  EXPECT_EQ(releases[0], 18);
  auto gapAfter = [&](int k) {
    return releases[static_cast<std::size_t>(k)] - releases[static_cast<std::size_t>(k - 1)];
  };
  EXPECT_EQ(gapAfter(1), 32) << "0.975 s";
  EXPECT_EQ(gapAfter(20), 17) << "0.5 s";
  EXPECT_EQ(gapAfter(39), 1) << "0.025 s, shorter than a frame";
  EXPECT_EQ(gapAfter(40), 1) << "0.02 s: the cap of 0.98";
  EXPECT_EQ(gapAfter(41), 33) << "1 s again after the 41st";
  EXPECT_EQ(gapAfter(42), 32) << "and the cycle repeats";
  for (std::size_t i = 0; i < colors.size(); ++i) EXPECT_EQ(colors[i], static_cast<ColorType>(i % 3)) << i;
}

}  // namespace
