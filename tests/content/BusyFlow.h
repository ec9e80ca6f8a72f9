// A busy moment of the real stage flow on the shipped content, shared by a test and a benchmark:
// the stage start state launching a ball every other frame, about 75 balls in play over the
// ramps, goals scoring with splashes and sounds, gauges that count and fill, the ball counter
// counting down, and a finger dragging a block through the input panel.
#pragma once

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
#include "tests/support/ContentHarness.h"

namespace flowtest {

/// Frames run before a frame counts: 60 s, by which the pool, the effects and the world's
/// buffers have grown to what the stage needs.
constexpr int WARM_FRAMES = 1800;

struct BusyFlow {
  support::ContentHarness harness{{.services = {engine::EngineSetup::Service<engine::FakeAdSdk>()}}};
  engine::Engine& engine = harness.Engine();
  GameScene* game = nullptr;
  engine::Vec2 finger;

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
    engine::Vec3 at = engine::Camera::Main()->WorldToScreenPoint(blocks[0]->GetTransform().Position());
    finger = {at.x, at.y};
    engine.GetSystem<engine::EventSystem>()->Submit({engine::PointerEvent::Type::Down, 0, finger});
  }

  /// One frame, the finger moved first.
  void Frame() {
    finger.x += (engine.FrameCount() / 30) % 2 ? 2.0f : -2.0f;
    engine.GetSystem<engine::EventSystem>()->Submit({engine::PointerEvent::Type::Move, 0, finger});
    engine.Frame();
  }

  StagePlayData& Data() const { return *game->StagePlayData(); }
  int Scored() const { return Data().redProgress + Data().greenProgress + Data().blueProgress; }
};

}  // namespace flowtest
