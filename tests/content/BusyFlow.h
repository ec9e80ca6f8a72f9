// A busy moment of the real stage flow on the shipped content, about 75 balls in play, shared by a
// test and a benchmark (what goes on in it: BusyFlow).
#pragma once

#include <cstdint>
#include <memory>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/platform/fake/FakeAdSdk.h"
#include "engine/render/Camera.h"
#include "engine/setup/EngineSetup.h"
#include "engine/ui/EventSystem.h"
#include "game/scene/GameScene.h"
#include "game/scene/GameSceneManager.h"
#include "game/scene/TitleScene.h"
#include "game/stage/OperatableManager.h"
#include "game/stage/StageStartState.h"
#include "tests/support/ContentHarness.h"

namespace flowtest {

/// Frames run before a frame counts: 120 s, by which the pool, the effects and the world's
/// buffers have grown to what the stage needs. Bullet still grows a compound pair's manifold
/// list now and then in a new contact (this flow: at 67 s, 82 s and 110 s), so the frames counted
/// come after those.
constexpr int WARM_FRAMES = 3600;

/// The stage start state launching a ball every other frame, about 75 balls in play over the
/// ramps, goals scoring with splashes and sounds, gauges that count and fill, the ball counter
/// counting down, and a finger dragging a block through the input panel.
struct BusyFlow {
  support::ContentHarness harness{{.services = {engine::EngineSetup::Service<engine::FakeAdSdk>()}}};
  engine::Engine& engine = harness.Engine();
  GameScene* game = nullptr;
  engine::Vec2 finger;
  std::uint64_t introFrames = 0;

  BaseScene* Current() const { return GameSceneManager::Instance()->CurrentScene(); }

  /// Boot, title, play; then a busy stage in place of the first.
  void Start() {
    engine::FakeAdSdk& ads = *engine.GetSystem<engine::FakeAdSdk>();
    harness.Boot();
    while (ads.InitializeCalls() == 0) engine.Frame();
    ads.CompleteInitialization();
    while (!dynamic_cast<TitleScene*>(Current())) engine.Frame();
    engine.RunFrames(30);
    TitleScene::PushPlay();
    while (!(game = dynamic_cast<GameScene*>(Current())) || !game->StateMachine()) engine.Frame();

    // Goals nearly full, so that a ball leaves every other frame, yet far from a clear (which
    // would end the attempt), and balls enough never to run out. The finger swings the top ramp
    // in and out of the stream: the balls go right into the red goal or fall on the lower ramp
    // and go left into the green one.
    StagePlayData& data = *game->StagePlayData();
    constexpr int TARGET = 100000;
    data.masterStage = std::make_shared<Master::MasterStage>(
        2, -1, 0.0f, 2, 1000000, 3, TARGET, TARGET, TARGET, engine::Vec3{8, -10, 0}, engine::Vec3{-9, -12, 0},
        engine::Vec3{12, -15, 0});
    data.masterStageId = 2;
    game->StateMachine()->Change(GameStateType::StageStart);
    for (engine::ObservableInt* progress : {&data.redProgress, &data.greenProgress, &data.blueProgress})
      progress->SetValue(TARGET / 100 * 99);
    // The stage's intro takes every touch: the finger goes down once it is gone, and its swing
    // keeps its phase to the launches.
    while (auto* start = dynamic_cast<StageStartState*>(game->StateMachine()->CurrentState())) {
      if (!start->InIntro()) break;
      engine.Frame();
      ++introFrames;
    }
    auto& blocks = OperatableManager::Instance()->operatableList;
    blocks[0]->GetTransform().SetPosition({-2, 4, 0});
    blocks[1]->GetTransform().SetPosition({0, -4, 0});
    engine::Vec3 at = engine::Camera::Main()->WorldToScreenPoint(blocks[0]->GetTransform().Position());
    finger = {at.x, at.y};
    engine.GetSystem<engine::EventSystem>()->Submit({engine::PointerEvent::Type::Down, 0, finger});
  }

  /// One frame, the finger moved first.
  void Frame() {
    finger.x += ((engine.FrameCount() - introFrames) / 30) % 2 ? 2.0f : -2.0f;
    engine.GetSystem<engine::EventSystem>()->Submit({engine::PointerEvent::Type::Move, 0, finger});
    engine.Frame();
  }

  StagePlayData& Data() const { return *game->StagePlayData(); }
  int Scored() const { return Data().redProgress + Data().greenProgress + Data().blueProgress; }
};

}  // namespace flowtest
