// One frame of a busy stage with N balls in play (50, 100, 300): the time per ball in play and the heap
// allocations of a steady frame ("allocs_per_frame"; the goal is none). The scene: bench/README.md.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "bench/LaunchGrid.h"
#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/setup/EngineSetup.h"
#include "game/stage/BallManager.h"
#include "game/stage/StagePlayData.h"
#include "tests/game/stage/BusyStage.h"
#include "tests/support/AllocationCounter.h"

namespace {

using engine::Vec3;

constexpr int INSTRUCTION_FRAMES = 300;
constexpr int WARM_FRAMES = 900;  // 30 s: the pool, effects and the world's buffers have grown
// Long enough that balls leave play by falling out or scoring, never by age: the count in play
// then reaches the argument.
constexpr float BALL_LIFE = 60;

/// The shared busy stage, with launches of our own that keep `balls` in play.
struct Stage : stagetest::BusyStage {
  int balls = 0;
  // Columns across the field and rows above the launch line. A ball falls out in about 3.5 s,
  // so 300 in play take several launches a frame, each at a point no ball is near.
  bench::LaunchGrid launches{.columns = 19, .rows = 8, .rowStride = 3, .spacing = 1.5f, .lowestY = 30};

  void Build(int ballsInPlay) {
    balls = ballsInPlay;
    BusyStage::Build(balls, BALL_LIFE);
  }

  /// What the frame loop's callers do each frame: launches while fewer than `balls` are in play,
  /// and the player dragging the blocks to and fro.
  void BeforeFrame(std::uint64_t frame) {
    launches.TopUp(*manager, balls);
    for (std::size_t i = 0; i < blocks.size(); ++i) {
      Vec3 p = blocks[i]->GetTransform().Position();
      float dx = ((frame / 45 + i) % 2 ? 0.1f : -0.1f);
      blocks[i]->GetTransform().SetPosition({p.x + dx, p.y, p.z});
    }
  }
};

}  // namespace

/// One measured frame, out of line and outside the anonymous namespace so that callgrind can
/// collect exactly these (bench/instructions.sh).
[[gnu::noinline]] void StageStep(Stage& stage, engine::Engine& engine) {
  stage.BeforeFrame(engine.FrameCount());
  engine.Frame();
}

namespace {

void StageFrame(benchmark::State& state) {
  std::unique_ptr<engine::Engine> running = engine::EngineSetup::Build({});
  engine::Engine& engine = *running;
  engine::Time::SetTargetFrameRate(30);
  Stage stage;
  stage.Build(static_cast<int>(state.range(0)));
  for (int i = 0; i < WARM_FRAMES; ++i) {
    stage.BeforeFrame(engine.FrameCount());
    engine.Frame();
  }

  long allocs = 0;
  long inPlay = 0;

  const int scoredBefore =
      stage.playData->redProgress + stage.playData->greenProgress + stage.playData->blueProgress;
  const int launchedBefore = stage.launches.launched;
  for (auto _ : state) {
    long before = support::AllocationCount();
    StageStep(stage, engine);
    allocs += support::AllocationCount() - before;
    inPlay += static_cast<long>(stage.manager->BallPool().ActiveList().size());
  }
  const double frames = static_cast<double>(state.iterations());
  const int scored = stage.playData->redProgress + stage.playData->greenProgress +
                     stage.playData->blueProgress - scoredBefore;
  state.counters["allocs_per_frame"] = static_cast<double>(allocs) / frames;
  state.counters["balls_in_play"] = static_cast<double>(inPlay) / frames;
  // Frame time over balls in play: flat if the cost grows linearly with the balls.
  state.counters["time_per_ball"] = benchmark::Counter(
      static_cast<double>(inPlay), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
  state.counters["launched_per_frame"] =
      static_cast<double>(stage.launches.launched - launchedBefore) / frames;
  state.counters["scored_per_frame"] = static_cast<double>(scored) / frames;
}
BENCHMARK(StageFrame)->Arg(50)->Arg(100)->Arg(300)->Unit(benchmark::kMillisecond);
// A fixed number of frames, for instruction counts (bench/instructions.sh).
BENCHMARK(StageFrame)->Arg(100)->Iterations(INSTRUCTION_FRAMES)->Unit(benchmark::kMillisecond);

}  // namespace
