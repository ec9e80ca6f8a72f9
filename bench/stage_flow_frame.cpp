// One frame of the real stage flow on the shipped content: the stage start state launching a ball
// every other frame, about 100 balls in play over the ramps, three goals scoring with splashes,
// sounds, gauges that count and fill, the ball counter counting down, and a finger dragging a
// block through the input panel. Reports the heap allocations of a steady frame
// ("allocs_per_frame"; the goal is none).
#include <benchmark/benchmark.h>

#include <memory>

#include "bench/AllocationCounter.h"
#include "content/Content.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/NullAudioBackend.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/MainThreadQueue.h"
#include "engine/core/Time.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/platform/fake/FakeAdSdk.h"
#include "engine/render/Camera.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/EventSystem.h"
#include "game/scene/GameScene.h"
#include "game/scene/GameSceneManager.h"
#include "game/scene/TitleScene.h"
#include "game/stage/BallManager.h"
#include "game/stage/BallPool.h"
#include "game/stage/OperatableManager.h"

namespace {

constexpr int WARM_FRAMES = 1800;  // 60 s: the pool, the effects and the world's buffers have grown

struct Flow {
  engine::Engine engine;
  engine::EventSystem* events = nullptr;
  engine::FakeAdSdk* ads = nullptr;
  GameScene* game = nullptr;

  Flow() {
    engine.AddSystem(std::make_unique<engine::MainThreadQueue>());
    events = &engine.AddSystem(std::make_unique<engine::EventSystem>());
    ads = &engine.AddSystem(std::make_unique<engine::FakeAdSdk>());
    engine.AddSystem(std::make_unique<engine::AudioSystem>(std::make_unique<engine::NullAudioBackend>()));
    engine.AddSystem(std::make_unique<engine::PhysicsSystem>());
    engine.AddSystem(std::make_unique<engine::TweenSystem>());
    content::RegisterAll(engine);
  }

  BaseScene* Current() const { return GameSceneManager::Instance()->CurrentScene(); }

  /// Boot, title, play: the first stage runs; then a busy stage in its place.
  void Start() {
    engine.Boot(content::BOOT_SCENE);
    while (ads->InitializeCalls() == 0) engine.Frame();
    ads->CompleteInitialization();
    while (!dynamic_cast<TitleScene*>(Current())) engine.Frame();
    engine.RunFrames(30);
    TitleScene::PushPlay();
    while (!(game = dynamic_cast<GameScene*>(Current())) || !game->StateMachine()) engine.Frame();

    // Goals nearly full, so that a ball leaves every other frame, and balls enough never to run
    // out. The finger swings the top ramp in and out of the stream: the balls go right into the
    // red goal or fall on the lower ramp and go left into the green one.
    StagePlayData& data = *game->StagePlayData();
    data.masterStage = std::make_shared<Master::MasterStage>(
        2, -1, 0.0f, 2, 1000000, 3, 1000, 1000, 1000, engine::Vec3{8, -10, 0}, engine::Vec3{-9, -12, 0},
        engine::Vec3{12, -15, 0});
    data.masterStageId = 2;
    game->StateMachine()->Change(GameStateType::StageStart);
    for (int i = 0; i < 990; ++i) {
      data.AddRed();
      data.AddGreen();
      data.AddBlue();
    }
    auto& blocks = OperatableManager::Instance()->operatableList;
    blocks[0]->GetTransform().SetPosition({-2, 4, 0});
    blocks[1]->GetTransform().SetPosition({0, -4, 0});
    // A finger holds the top ramp and moves it to and fro.
    engine::Vec3 at = engine::Camera::Main()->WorldToScreenPoint(blocks[0]->GetTransform().Position());
    finger = {at.x, at.y};
    events->Submit({engine::PointerEvent::Type::Down, 0, finger});
  }

  void BeforeFrame(std::uint64_t frame) {
    finger.x += (frame / 30) % 2 ? 2.0f : -2.0f;
    events->Submit({engine::PointerEvent::Type::Move, 0, finger});
  }

  engine::Vec2 finger;
};

void BM_StageFlowFrame100Balls(benchmark::State& state) {
  Flow flow;
  flow.Start();
  for (int i = 0; i < WARM_FRAMES; ++i) {
    flow.BeforeFrame(flow.engine.FrameCount());
    flow.engine.Frame();
  }
  StagePlayData& data = *flow.game->StagePlayData();
  const BallPool& pool = BallManager::Instance()->BallPool();
  const int scoredBefore = data.redProgress + data.greenProgress + data.blueProgress;
  const int launchedBefore = data.launchBallNum;
  long allocs = 0;
  long inPlay = 0;
  for (auto _ : state) {
    const long before = bench::allocations.load(std::memory_order_relaxed);
    flow.BeforeFrame(flow.engine.FrameCount());
    flow.engine.Frame();
    allocs += bench::allocations.load(std::memory_order_relaxed) - before;
    inPlay += static_cast<long>(pool.ActiveList().size());
  }
  const double frames = static_cast<double>(state.iterations());
  const int scored = data.redProgress + data.greenProgress + data.blueProgress - scoredBefore;
  state.counters["allocs_per_frame"] = static_cast<double>(allocs) / frames;
  state.counters["balls_in_play"] = static_cast<double>(inPlay) / frames;
  state.counters["launched_per_frame"] = static_cast<double>(data.launchBallNum - launchedBefore) / frames;
  state.counters["scored_per_frame"] = static_cast<double>(scored) / frames;
}
BENCHMARK(BM_StageFlowFrame100Balls)->Unit(benchmark::kMillisecond);

}  // namespace
