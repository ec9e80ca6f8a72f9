// The game's hot path in its real flow: a steady frame of a busy stage, with its views, gauges and
// ball counter updating and a finger dragging, allocates nothing.
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "game/stage/BallManager.h"
#include "game/stage/BallPool.h"
#include "game/ui/GameView.h"
#include "game/ui/Gauge.h"
#include "tests/content/BusyFlow.h"
#include "tests/support/AllocationCounter.h"

TEST(FlowFrameAllocation, ASteadyFrameOfTheStageFlowAllocatesNothing) {
  engine::CaptureLogSink log;
  flowtest::BusyFlow flow;
  flow.Start();
  for (int i = 0; i < flowtest::WARM_FRAMES; ++i) flow.Frame();
  ASSERT_GE(BallManager::Instance()->BallPool().ActiveList().size(), 60u) << "the stage is busy";

  const int scoredBefore = flow.Scored();
  const int launchedBefore = flow.Data().launchBallNum;
  const std::string counterBefore = flow.Data().gameView->ballText->text();
  long allocations = 0;
  for (int i = 0; i < 300; ++i) allocations += support::AllocationsDuring([&] { flow.Frame(); });
  EXPECT_EQ(allocations, 0) << "in 300 frames";
  // The frames counted did the work: launches counted down, goals scored into the gauges.
  EXPECT_GE(flow.Data().launchBallNum - launchedBefore, 140);
  EXPECT_GT(flow.Scored() - scoredBefore, 10);
  EXPECT_NE(flow.Data().gameView->ballText->text(), counterBefore);
  EXPECT_TRUE(log.Texts(engine::LogLevel::Error).empty());
}
