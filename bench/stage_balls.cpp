// One frame of a busy stage: 100 balls in play under the ball manager's ageing, real physics,
// three obstacles being dragged, three goals scoring with splashes and sounds. Reports the heap
// allocations of a steady-state frame ("allocs_per_frame"; the goal is none).
#include <benchmark/benchmark.h>

#include <memory>

#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/setup/EngineSetup.h"
#include "tests/game/stage/BusyStage.h"
#include "tests/support/AllocationCounter.h"

namespace {

using stagetest::BusyStage;

void BM_StageFrame100Balls(benchmark::State& state) {
  std::unique_ptr<engine::Engine> running = engine::EngineSetup::Build({});
  engine::Engine& engine = *running;
  engine::Time::SetTargetFrameRate(30);
  BusyStage stage;
  stage.Build();
  for (int i = 0; i < stagetest::WARM_FRAMES; ++i) {
    stage.BeforeFrame(engine.FrameCount());
    engine.Frame();
  }

  long allocs = 0;
  long inPlay = 0;
  const int scoredBefore =
      stage.playData->redProgress + stage.playData->greenProgress + stage.playData->blueProgress;
  const int launchedBefore = stage.launched;
  for (auto _ : state) {
    long before = support::AllocationCount();
    stage.BeforeFrame(engine.FrameCount());
    engine.Frame();
    allocs += support::AllocationCount() - before;
    inPlay += static_cast<long>(stage.manager->BallPool().ActiveList().size());
  }
  const double frames = static_cast<double>(state.iterations());
  const int scored = stage.playData->redProgress + stage.playData->greenProgress +
                     stage.playData->blueProgress - scoredBefore;
  state.counters["allocs_per_frame"] = static_cast<double>(allocs) / frames;
  state.counters["balls_in_play"] = static_cast<double>(inPlay) / frames;
  state.counters["launched_per_frame"] = static_cast<double>(stage.launched - launchedBefore) / frames;
  state.counters["scored_per_frame"] = static_cast<double>(scored) / frames;
}
BENCHMARK(BM_StageFrame100Balls)->Unit(benchmark::kMillisecond);

}  // namespace
