// Display frames against the game's target rate: as many game frames as the target asks for.
#include <gtest/gtest.h>

#include "app/FramePacer.h"

namespace {

/// Game frames run in one second of a display at `hz` (its frames spread evenly, as vsync gives).
int GameFramesInASecond(double hz, int targetFps, double jitterMs = 0) {
  app::FramePacer pacer;
  int ran = 0;
  for (int i = 0; i < static_cast<int>(hz); ++i) {
    double at = 1000.0 * i / hz + (i % 2 ? jitterMs : -jitterMs);
    if (pacer.Due(at, targetFps)) ++ran;
  }
  return ran;
}

TEST(FramePacerTest, FastDisplaysRunTheTargetRateAndSlowOnesEveryFrame) {
  struct Case {
    double hz;
    int target, want;
  };
  const Case cases[] = {{60, 60, 60}, {120, 60, 60}, {144, 60, 60},  {90, 60, 60},
                        {30, 60, 30}, {240, 30, 30}, {59.94, 60, 59}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.hz) + " Hz at " + std::to_string(c.target));
    EXPECT_NEAR(GameFramesInASecond(c.hz, c.target), c.want, 1);
  }
  EXPECT_EQ(GameFramesInASecond(60, 60, 1.0), 60) << "a callback a millisecond early still runs";
}

TEST(FramePacerTest, AfterAStallTheNextFrameRunsAtOnceWithoutCatchingUp) {
  app::FramePacer pacer;
  EXPECT_TRUE(pacer.Due(0, 60));
  EXPECT_TRUE(pacer.Due(500, 60));  // the tab was hidden for half a second
  EXPECT_FALSE(pacer.Due(505, 60)) << "no burst of frames to make up for the stall";
  EXPECT_TRUE(pacer.Due(516.7, 60));
}

}  // namespace
