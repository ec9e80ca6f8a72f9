// A full headless frame of autoplayed play, 100 and 300 balls in play, against bare Bullet stepping the
// same bodies in turn each frame (goal: a ratio of 1.10 at most). What is timed and how: bench/README.md.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "app/AppInput.h"
#include "app/InputRecorder.h"
#include "app/InputReplay.h"
#include "bench/LaunchGrid.h"
#include "bench/PairedRatio.h"
#include "bench/RawBulletCopy.h"
#include "engine/core/Engine.h"
#include "engine/core/EngineSystem.h"
#include "engine/physics/PhysicsSystem.h"
#include "game/autoplay/AutoPlayer.h"
#include "game/master/MasterManager.h"
#include "game/scene/GameScene.h"
#include "game/scene/GameSceneManager.h"
#include "game/stage/BallManager.h"
#include "game/stage/BallPool.h"
#include "game/stage/StageStartState.h"
#include "tests/support/AllocationCounter.h"
#include "tests/support/ContentHarness.h"
#include "tests/support/GameInput.h"

namespace {

// One stage: three goals that never fill and three blocks out, no ball limit.
constexpr const char* STAGE_TABLE = R"({"masterArray": [
  {"id": 1, "next": -1, "generateX": 0.0, "initSeed": 4241, "totalBall": -1, "initOperatableNum": 3,
   "red": 100000, "green": 100000, "blue": 100000,
   "redPos": {"x": -9.0, "y": -10.0, "z": 0.0}, "greenPos": {"x": 0.0, "y": -13.0, "z": 0.0},
   "bluePos": {"x": 9.0, "y": -10.0, "z": 0.0}}]})";

constexpr long BOOT_FRAME_LIMIT = 30L * 60;
// 10 s of play before a frame counts: the pool has grown to the balls in play, the effects and
// the world's buffers to what they need; then 20 s are timed.
constexpr int WARM_FRAMES = 300;
constexpr int MEASURED_FRAMES = 600;
constexpr float FIXED_DT = 0.02f;

/// Counts the fixed steps the game takes.
class StepCounter : public engine::EngineSystem {
 public:
  long steps = 0;
  void OnFixedStep(float) override { ++steps; }
};

/// The headless game, as the app sets it up, with the player or a replay at the input step.
class PlayedGame {
 public:
  PlayedGame(AutoPlayer* player, app::InputReplay* replay, app::InputRecorder* recorder)
      : harness_(
            {.input = support::GameInput({replay, player}, recorder), .services = support::AppServices()}) {
    counter_ = &harness_.Engine().AddSystem(std::make_unique<StepCounter>());
    harness_.Boot();
  }

  engine::Engine& Engine() { return harness_.Engine(); }
  long Steps() const { return counter_->steps; }

  static bool InPlay() {
    engine::Ref<GameSceneManager> m = GameSceneManager::Instance();
    auto* scene = m ? dynamic_cast<GameScene*>(m->CurrentScene()) : nullptr;
    return scene && scene->StateMachine() &&
           dynamic_cast<StageStartState*>(scene->StateMachine()->CurrentState()) != nullptr;
  }
  static const BallPool& Pool() { return BallManager::Instance()->BallPool(); }
  static int Scored() {
    auto* scene = dynamic_cast<GameScene*>(GameSceneManager::Instance()->CurrentScene());
    const StagePlayData& d = *scene->StagePlayData();
    return d.redProgress.Value() + d.greenProgress.Value() + d.blueProgress.Value();
  }

  /// Frames until the stage is in play; false if it never is.
  bool ReachPlay() {
    for (long i = 0; i < BOOT_FRAME_LIMIT && !InPlay(); ++i) harness_.Engine().Frame();
    return InPlay();
  }

  /// The bench's own launches: while fewer than `balls` are in play, at free launch points.
  void TopUp(int balls) { launches_.TopUp(*BallManager::Instance(), balls); }

 private:
  support::ContentHarness harness_;
  StepCounter* counter_ = nullptr;
  // Columns across the field and rows above the launch line.
  bench::LaunchGrid launches_{.columns = 17, .rows = 6, .rowStride = 5, .spacing = 1.6f, .lowestY = 31};
};

}  // namespace

// The timed work, out of line and outside the anonymous namespace so that callgrind can collect
// exactly it (valgrind --toggle-collect=AutoplayGameFrame*).
[[gnu::noinline]] void AutoplayGameFrame(engine::Engine& engine) { engine.Frame(); }
[[gnu::noinline]] void AutoplayRawSteps(bench::RawBulletCopy& raw, int steps) { raw.Step(steps, FIXED_DT); }

namespace {

std::string TempPath(const std::string& stem) {
  return (std::filesystem::temp_directory_path() /
          ("tridrop-bench-" + stem + "-" + std::to_string(::getpid()) + ".txt"))
      .string();
}

/// What one frame of the run was, to check that the replay plays the recorded run.
struct FrameMark {
  std::size_t inPlay;
  int scored;
  bool operator==(const FrameMark&) const = default;
};

void AutoplayFrame(benchmark::State& state) {
  const int balls = static_cast<int>(state.range(0));
  const std::string tablePath = TempPath("autoplay-stages");
  const std::string recordPath = TempPath("autoplay-input");
  std::ofstream(tablePath) << STAGE_TABLE;
  Master::MasterManager::Instance().SetStageFileOverride(tablePath);

  for (auto _ : state) {
    // The player's run, recorded.
    std::vector<FrameMark> marks;
    long firstMeasured = 0;
    {
      AutoPlayer player;
      app::InputRecorder recorder(recordPath);
      PlayedGame game(&player, nullptr, &recorder);
      if (!game.ReachPlay()) {
        state.SkipWithError("the recording never reached the stage");
        break;
      }
      for (int f = 0; f < WARM_FRAMES + MEASURED_FRAMES; ++f) {
        if (f == WARM_FRAMES) firstMeasured = static_cast<long>(game.Engine().FrameCount()) + 1;
        game.TopUp(balls);
        game.Engine().Frame();
        marks.push_back({PlayedGame::Pool().ActiveList().size(), PlayedGame::Scored()});
      }
      recorder.Flush();
    }
    app::InputReplay replay = app::InputReplay::Load(recordPath);
    long pointerEvents = 0;
    {
      app::InputReplay count = app::InputReplay::Load(recordPath);
      std::vector<engine::PointerEvent> events;
      for (long f = 0; f < firstMeasured + MEASURED_FRAMES; ++f) {
        events.clear();
        count.EventsFor(f, events);
        if (f >= firstMeasured) pointerEvents += static_cast<long>(events.size());
      }
    }

    // The same run from the recording, timed against bare Bullet.
    PlayedGame game(nullptr, &replay, nullptr);
    if (!game.ReachPlay()) {
      state.SkipWithError("the replay never reached the stage");
      break;
    }
    // The game's fixed steps in each frame, to foresee the next: at 30 frames a second the
    // pattern repeats every 3 frames.
    std::vector<int> stepsOfFrame;
    long stepsBefore = game.Steps();
    long offRecording = 0;
    auto offTheRecording = [&](int f) {
      return !(marks[static_cast<std::size_t>(f)] ==
               FrameMark{PlayedGame::Pool().ActiveList().size(), PlayedGame::Scored()});
    };
    for (int f = 0; f < WARM_FRAMES; ++f) {
      game.TopUp(balls);
      game.Engine().Frame();
      offRecording += offTheRecording(f);
      stepsOfFrame.push_back(static_cast<int>(game.Steps() - stepsBefore));
      stepsBefore = game.Steps();
    }
    bench::RawBulletCopy raw(game.Engine().GetSystem<engine::PhysicsSystem>()->World().Gravity());
    bench::PairedRatio pairs;
    long stepMismatches = 0, allocs = 0, inPlay = 0, bodies = 0;
    double gameSeconds = 0, rawSeconds = 0;
    for (int f = 0; f < MEASURED_FRAMES; ++f) {
      game.TopUp(balls);
      raw.Sync();
      inPlay += static_cast<long>(PlayedGame::Pool().ActiveList().size());
      bodies += static_cast<long>(raw.Bodies());
      const int steps = stepsOfFrame[stepsOfFrame.size() - 3];
      long gameAllocs = 0;
      double tGame = 0, tRaw = 0;
      pairs.Measure(
          [&] {
            const long before = support::AllocationCount();
            tGame = bench::PairedRatio::Seconds([&] { AutoplayGameFrame(game.Engine()); });
            gameAllocs = support::AllocationCount() - before;
          },
          [&] { tRaw = bench::PairedRatio::Seconds([&] { AutoplayRawSteps(raw, steps); }); });
      gameSeconds += tGame;
      rawSeconds += tRaw;
      allocs += gameAllocs;
      const int took = static_cast<int>(game.Steps() - stepsBefore);
      stepsBefore = game.Steps();
      stepMismatches += took != steps;
      stepsOfFrame.push_back(took);
      offRecording += offTheRecording(WARM_FRAMES + f);
    }
    const double frames = MEASURED_FRAMES;
    pairs.Report(state, "ratio", "game", "raw");
    state.SetIterationTime(gameSeconds / frames);
    state.counters["ratio_of_totals"] = gameSeconds / rawSeconds;
    state.counters["balls_in_play"] = static_cast<double>(inPlay) / frames;
    state.counters["raw_bodies"] = static_cast<double>(bodies) / frames;
    state.counters["pointer_events"] = static_cast<double>(pointerEvents);
    state.counters["teleports_per_frame"] = static_cast<double>(raw.teleports) / frames;
    state.counters["allocs_per_frame"] = static_cast<double>(allocs) / frames;
    state.counters["step_mismatches"] = static_cast<double>(stepMismatches);
    state.counters["frames_off_recording"] = static_cast<double>(offRecording);
  }
  Master::MasterManager::Instance().SetStageFileOverride("");
  std::filesystem::remove(tablePath);
  std::filesystem::remove(recordPath);
}

}  // namespace

BENCHMARK(AutoplayFrame)->Arg(100)->Arg(300)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);
