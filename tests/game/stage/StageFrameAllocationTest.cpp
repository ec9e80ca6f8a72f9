// The game's hot path: a steady frame of a busy stage allocates nothing.
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/setup/EngineSetup.h"
#include "tests/game/stage/BusyStage.h"
#include "tests/support/AllocationCounter.h"

TEST(StageFrameAllocation, ASteadyFrameWithAHundredBallsAllocatesNothing) {
  engine::CaptureLogSink log;
  std::unique_ptr<engine::Engine> running = engine::EngineSetup::Build({});
  engine::Engine& engine = *running;
  engine::Time::SetTargetFrameRate(30);
  stagetest::BusyStage stage;
  stage.Build();
  stage.Warm(engine);
  ASSERT_GE(stage.manager->BallPool().ActiveList().size(), static_cast<std::size_t>(stagetest::BALLS - 5))
      << "the stage is full before the frames are counted";

  auto scored = [&] {
    return stage.playData->redProgress + stage.playData->greenProgress + stage.playData->blueProgress;
  };
  const int scoredBefore = scored();
  const int launchedBefore = stage.launched;
  long allocations = 0;
  for (int i = 0; i < 300; ++i) {
    allocations += support::AllocationsDuring([&] {
      stage.BeforeFrame(engine.FrameCount());
      engine.Frame();
    });
  }
  EXPECT_EQ(allocations, 0) << "in 300 frames";
  // The frames counted did the work: balls launched, scored, aged out; contacts, sounds, splashes.
  EXPECT_GT(stage.launched - launchedBefore, 30);
  EXPECT_GT(scored() - scoredBefore, 10);
  EXPECT_TRUE(log.Texts(engine::LogLevel::Error).empty());
}
