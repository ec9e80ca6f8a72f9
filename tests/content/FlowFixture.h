// Fixture for the whole flow on the shipped content, booted with null back ends and a scripted ad SDK;
// helpers run frames until something holds and touch the screen through the event system as a finger.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/platform/fake/FakeAdSdk.h"
#include "engine/render/Camera.h"
#include "engine/setup/EngineSetup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "game/facade/GameFacade.h"
#include "game/scene/GameScene.h"
#include "game/scene/GameSceneManager.h"
#include "game/scene/TitleScene.h"
#include "game/stage/BallManager.h"
#include "game/stage/BallPool.h"
#include "game/stage/OperatableManager.h"
#include "game/stage/StageEndState.h"
#include "game/stage/StageStartState.h"
#include "game/ui/FadeView.h"
#include "game/ui/ResultView.h"
#include "game/ui/UIViewManager.h"
#include "tests/support/ContentHarness.h"
#include "tests/support/RecordingAudioBackend.h"

class FlowFixture : public ::testing::Test {
 protected:
  FlowFixture()
      : harness({.audio = std::make_unique<RecordingAudioBackend>(played),
                 .services = {engine::EngineSetup::Service<engine::FakeAdSdk>()}}),
        engine(harness.Engine()),
        events(engine.GetSystem<engine::EventSystem>()),
        ads(engine.GetSystem<engine::FakeAdSdk>()) {}

  void Boot() { harness.Boot(); }

  void Frames(int n = 1) {
    for (int i = 0; i < n; ++i) engine.Frame();
  }

  /// Runs frames until `done` holds, at most `limit`; false when it never did.
  bool RunUntil(const std::function<bool()>& done, int limit = 3000) {
    for (int i = 0; i < limit; ++i) {
      if (done()) return true;
      engine.Frame();
    }
    return done();
  }

  GameSceneManager& Manager() { return *GameSceneManager::Instance(); }
  template <class TScene>
  TScene* Current() {
    auto manager = GameSceneManager::Instance();
    return manager ? dynamic_cast<TScene*>(manager->CurrentScene()) : nullptr;
  }
  /// The scene is current and its entry has ended (the manager is ready and the cover is down).
  template <class TScene>
  bool Settled() {
    auto manager = GameSceneManager::Instance();
    return Current<TScene>() && manager->Ready() && !manager->GetFadeView()->GetGameObject().ActiveSelf();
  }

  /// Boots, lets the SDK complete its start and waits until the title has settled.
  void BootToTitle() {
    Boot();
    ASSERT_TRUE(RunUntil([&] { return ads->InitializeCalls() > 0; }, 30)) << "the boot never started the SDK";
    ads->CompleteInitialization();
    ASSERT_TRUE(RunUntil([&] { return Settled<TitleScene>(); })) << "the title never came";
  }

  /// From the title: the play button's action, then until the first stage runs, past its intro.
  void PlayFromTitle() {
    TitleScene::PushPlay();
    ASSERT_TRUE(RunUntil([&] { return Settled<GameScene>() && Current<GameScene>()->StateMachine(); }))
        << "the game scene never came";
    PastIntro();
  }
  /// Runs frames until the stage's intro has gone (the frame it goes launches the first ball).
  void PastIntro() {
    auto inIntro = [&] {
      if (!Current<GameScene>() || !Game().StateMachine()) return false;
      auto* start = dynamic_cast<StageStartState*>(State());
      return start && start->InIntro();
    };
    ASSERT_TRUE(RunUntil([&] { return !inIntro(); }, 100)) << "the intro never ended";
  }

  /// A tap at a screen point (pixels, origin bottom left).
  void Tap(engine::Vec2 at) {
    events->Submit({engine::PointerEvent::Type::Down, 0, at});
    Frames(1);
    events->Submit({engine::PointerEvent::Type::Up, 0, at});
    Frames(1);
  }

  /// The screen point of a world position.
  static engine::Vec2 ScreenOf(engine::Vec3 world) {
    engine::Vec3 s = engine::Camera::Main()->WorldToScreenPoint(world);
    return {s.x, s.y};
  }

  /// The middle of a UI element on the screen (an overlay canvas lays out in pixels).
  static engine::Vec2 UiPoint(const engine::Component& c) {
    engine::Vec3 w[4];
    static_cast<const engine::RectTransform&>(c.GetTransform()).GetWorldCorners(w);
    return {(w[0].x + w[2].x) / 2, (w[0].y + w[2].y) / 2};
  }

  /// A finger pressing at `from`, moving to `to` in `steps` frames and lifting there.
  void Drag(engine::Vec2 from, engine::Vec2 to, int steps = 6) {
    events->Submit({engine::PointerEvent::Type::Down, 0, from});
    Frames(1);
    for (int i = 1; i <= steps; ++i) {
      float t = static_cast<float>(i) / static_cast<float>(steps);
      events->Submit({engine::PointerEvent::Type::Move, 0, from + (to - from) * t});
      Frames(1);
    }
    events->Submit({engine::PointerEvent::Type::Up, 0, to});
    Frames(1);
  }

  // --- In a stage -----------------------------------------------------------------------------

  GameScene& Game() { return *Current<GameScene>(); }
  StagePlayData& Data() { return *Game().StagePlayData(); }
  BaseGameState* State() { return Game().StateMachine()->CurrentState(); }
  bool InStart() { return dynamic_cast<StageStartState*>(State()) != nullptr; }
  StageEndState* End() { return dynamic_cast<StageEndState*>(State()); }
  /// The result view of the attempt, once shown.
  ResultView* Result() {
    return End() ? UIViewManager::Instance().GetView<ResultView>("ResultView").Get() : nullptr;
  }
  /// A rewarded ad is up.
  static bool ShowingAd() { return GameFacade::Read().adShowing; }

  /// A stage record; positions of hidden goals do not matter.
  static std::shared_ptr<Master::MasterStage> Record(int id, int next, int total, int ops, int red, int green,
                                                     int blue, float generateX = 0,
                                                     engine::Vec3 rp = {8, -10, 0},
                                                     engine::Vec3 gp = {-8, -10, 0},
                                                     engine::Vec3 bp = {10, 4, 0}) {
    return std::make_shared<Master::MasterStage>(id, next, generateX, id, total, ops, red, green, blue, rp,
                                                 gp, bp);
  }
  /// From the stage start state: the next attempt plays `record`, from the frame its intro
  /// has gone.
  void Play(std::shared_ptr<Master::MasterStage> record) {
    Data().masterStageId = record->id;
    Data().masterStage = std::move(record);
    Game().StateMachine()->Change(GameStateType::StageStart);
    PastIntro();
  }

  std::vector<engine::GameObject*> Blocks() {
    std::vector<engine::GameObject*> out;
    for (const auto& b : OperatableManager::Instance()->operatableList) out.push_back(b.Get());
    return out;
  }
  const std::vector<engine::Ref<Ball>>& InPlay() { return BallManager::Instance()->BallPool().ActiveList(); }

  /// Sounds played so far by name ("Decide"), forgotten after.
  std::vector<std::string> TakePlayed() {
    std::vector<std::string> names;
    for (const std::string& path : played) {
      const std::size_t slash = path.find_last_of('/') + 1;
      names.push_back(path.substr(slash, path.find_last_of('.') - slash));
    }
    played.clear();
    return names;
  }

  int Count(engine::LogLevel level, const std::string& text) const {
    int n = 0;
    for (const auto& e : log.Entries()) n += e.level == level && e.text == text;
    return n;
  }

  std::vector<std::string> played;
  engine::CaptureLogSink log;
  support::ContentHarness harness;
  engine::Engine& engine;
  engine::EventSystem* events;
  engine::FakeAdSdk* ads;
};
