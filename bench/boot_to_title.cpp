// The boot on the shipped content, headless as the app runs it: the frames from the first to the title's
// entry, and what takes them, as the ad SDK ships and answering at once (counters: bench/README.md).
#include <benchmark/benchmark.h>

#include <memory>

#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/setup/EngineSetup.h"
#include "game/ads/AdsManager.h"
#include "game/scene/GameSceneManager.h"
#include "game/scene/InitializeScene.h"
#include "game/scene/TitleScene.h"
#include "game/stage/BallManager.h"
#include "game/stage/BallPool.h"
#include "tests/support/ContentHarness.h"

namespace {

constexpr long FRAME_LIMIT = 30 * 60;  // a minute: a boot that never reaches the title

struct BootFrames {
  long poolStart = 0;  ///< 0: not seen
  long poolDone = 0;
  long sdkReady = 0;
  long title = 0;
  long titleLoaded = 0;
};

std::unique_ptr<support::ContentHarness> MakeGame(double sdkInitDelay) {
  engine::SimulatedAdSdkSettings ads;
  ads.initDelay = sdkInitDelay;
  auto game = std::make_unique<support::ContentHarness>(
      engine::EngineSetup::Parts{.services = support::AppServices(ads)});
  game->Boot();
  return game;
}

/// Runs the boot frame by frame until the title's engine scene has loaded, noting when each
/// step was first seen done at the end of a frame.
BootFrames RunBoot(engine::Engine& engine) {
  BootFrames f;
  for (long frame = 1; frame <= FRAME_LIMIT && !f.titleLoaded; ++frame) {
    engine.Frame();
    if (engine::Ref<BallManager> balls = BallManager::Instance()) {
      const BallPool& pool = balls->BallPool();
      const std::size_t made = pool.ActiveList().size() + pool.DeactiveList().size();
      if (!f.poolStart && made > 0) f.poolStart = frame;
      if (!f.poolDone && made >= static_cast<std::size_t>(InitializeScene::INIT_POOL_NUM)) f.poolDone = frame;
    }
    if (engine::Ref<AdsManager> ads = AdsManager::Instance(); !f.sdkReady && ads && ads->IsInitialized())
      f.sdkReady = frame;
    engine::Ref<GameSceneManager> scenes = GameSceneManager::Instance();
    if (!f.title && scenes && scenes->Ready() && dynamic_cast<TitleScene*>(scenes->CurrentScene()))
      f.title = frame;
    if (f.title && engine::SceneManager::GetSceneByName(TitleScene::TITLE_SCENE)) f.titleLoaded = frame;
  }
  return f;
}

void Boot(benchmark::State& state, double sdkInitDelay) {
  BootFrames f;
  for (auto _ : state) {
    state.PauseTiming();
    auto game = MakeGame(sdkInitDelay);
    state.ResumeTiming();
    f = RunBoot(game->Engine());
    state.PauseTiming();
    game.reset();
    state.ResumeTiming();
  }
  if (!f.title || !f.poolDone) {
    state.SkipWithError("the boot never reached the title or never filled the pool");
    return;
  }
  const long fill = f.poolDone - f.poolStart + 1;
  state.counters["frames_to_title"] = static_cast<double>(f.title);
  state.counters["pool_fill_frames"] = static_cast<double>(fill);
  state.counters["frames_beyond_pool_fill"] = static_cast<double>(f.title - fill);
  state.counters["sdk_ready_frame"] = static_cast<double>(f.sdkReady);
  state.counters["frames_after_sdk_ready"] = static_cast<double>(f.title - f.sdkReady);
  state.counters["title_loaded_frame"] = static_cast<double>(f.titleLoaded);
}

void BootToTitle(benchmark::State& state) { Boot(state, engine::SimulatedAdSdkSettings{}.initDelay); }
void BootToTitleSdkAtOnce(benchmark::State& state) { Boot(state, 0); }

}  // namespace

BENCHMARK(BootToTitle)->Unit(benchmark::kMillisecond);
BENCHMARK(BootToTitleSdkAtOnce)->Unit(benchmark::kMillisecond);
