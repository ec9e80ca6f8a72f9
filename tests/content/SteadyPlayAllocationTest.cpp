// A steady frame of play on the shipped stage allocates nothing, Bullet's allocations counted too: balls
// launched and falling out, goals scoring with splashes and sounds, a block dragged, the frame collected.
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/render/null/NullRenderBackend.h"
#include "game/stage/BallManager.h"
#include "game/stage/BallPool.h"
#include "game/stage/OperatableManager.h"
#include "game/stage/StagePlayData.h"
#include "tests/support/AllocationCounter.h"
#include "tests/support/ContentHarness.h"

namespace {

constexpr int STAGE_ID = 4;          // two goals out in the field, blocks in between
constexpr int LAUNCH_EVERY = 2;      // frames: about the game's fastest launch interval
constexpr int WARM_FRAMES = 3600;    // 60 s: pools, effects and buffers have met the busiest moment
constexpr int COUNTED_FRAMES = 600;  // 20 s

TEST(SteadyPlayAllocationTest, AFrameOfPlayAllocatesNothing) {
  engine::CaptureLogSink log;
  support::ContentHarness game({.render = std::make_unique<engine::NullRenderBackend>()});
  engine::Engine& engine = game.Engine();
  // Its two goals shown, and one block more than the stage brings out.
  const StagePlayData* data = &game.EnterStage(STAGE_ID, {.blocks = 3});
  const Master::MasterStage* stage = data->masterStage.get();
  const BallPool& pool = BallManager::Instance()->BallPool();
  engine::Transform& dragged = OperatableManager::Instance()->operatableList[1]->GetTransform();

  int launched = 0;
  auto frame = [&](int f) {
    if (f % LAUNCH_EVERY == 0) {
      // Launch points across the stage's launch line, colours in the stage's cycle of two.
      const float x = stage->generateX - 3 + 0.5f * static_cast<float>(launched % 13);
      BallManager::Instance()->Generate({x, 30, 0}, launched % 2 ? ColorType::Green : ColorType::Red);
      ++launched;
    }
    // The player sweeps the middle block to and fro.
    engine::Vec3 p = dragged.Position();
    dragged.SetPosition({p.x + ((f / 60) % 2 ? 0.08f : -0.08f), p.y, p.z});
    engine.Frame();
  };
  int f = 0;
  for (; f < WARM_FRAMES; ++f) frame(f);
  const int scoredBefore = data->redProgress + data->greenProgress;
  const int launchedBefore = launched;
  const long before = support::AllocationCount();
  for (; f < WARM_FRAMES + COUNTED_FRAMES; ++f) frame(f);
  EXPECT_EQ(support::AllocationCount() - before, 0);
  // The frames counted held what play holds.
  EXPECT_GT(data->redProgress + data->greenProgress - scoredBefore, 10) << "goals scored";
  EXPECT_GT(launched - launchedBefore, 200) << "balls launched";
  EXPECT_GT(pool.ActiveList().size(), 40u) << "balls in play";
  EXPECT_GE(pool.ActiveList().size() + pool.DeactiveList().size(), 100u);
}

}  // namespace
