// One frame of the real stage flow on the shipped content (tests/content/BusyFlow.h), about 75 balls in
// play: the heap allocations of a steady frame ("allocs_per_frame"; the goal is none).
#include <benchmark/benchmark.h>

#include "game/stage/BallManager.h"
#include "game/stage/BallPool.h"
#include "tests/content/BusyFlow.h"
#include "tests/support/AllocationCounter.h"

namespace {

void BM_StageFlowFrame75Balls(benchmark::State& state) {
  flowtest::BusyFlow flow;
  flow.Start();
  for (int i = 0; i < flowtest::WARM_FRAMES; ++i) flow.Frame();
  const BallPool& pool = BallManager::Instance()->BallPool();
  const int scoredBefore = flow.Scored();
  const int launchedBefore = flow.Data().launchBallNum;
  long allocs = 0;
  long inPlay = 0;
  for (auto _ : state) {
    allocs += support::AllocationsDuring([&] { flow.Frame(); });
    inPlay += static_cast<long>(pool.ActiveList().size());
  }
  const double frames = static_cast<double>(state.iterations());
  state.counters["allocs_per_frame"] = static_cast<double>(allocs) / frames;
  state.counters["balls_in_play"] = static_cast<double>(inPlay) / frames;
  state.counters["launched_per_frame"] =
      static_cast<double>(flow.Data().launchBallNum - launchedBefore) / frames;
  state.counters["scored_per_frame"] = static_cast<double>(flow.Scored() - scoredBefore) / frames;
}
BENCHMARK(BM_StageFlowFrame75Balls)->Unit(benchmark::kMillisecond);

}  // namespace
