// The shipped scenes and templates, run with real physics and the null back ends.
#include <gtest/gtest.h>

#include <memory>

#include "content/Content.h"
#include "content/Palette.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/platform/fake/FakeAdSdk.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleSystem.h"
#include "engine/setup/EngineSetup.h"
#include "engine/ui/EventSystem.h"
#include "game/effect/EffectManager.h"
#include "game/master/MasterManager.h"
#include "game/scene/GameSceneManager.h"
#include "game/scene/InitializeScene.h"
#include "game/sound/SoundManager.h"
#include "game/stage/BallManager.h"
#include "game/stage/BallPool.h"
#include "game/stage/Game.h"
#include "game/stage/GoalManager.h"
#include "game/stage/OperatableManager.h"
#include "game/stage/PlayField.h"
#include "game/stage/StagePlayData.h"
#include "game/ui/FadeView.h"
#include "game/ui/GuardInputView.h"
#include "tests/support/ContentHarness.h"

namespace {

// A fixture that boots the shipped content once per test and lets each test step frames by hand.
// Tests first run six frames so that the first scene is entered, and those about play then call
// EnterStage, which sets `data`; until then it is null. After that they drive the stage through
// the game's own singletons and read the outcome from `data`, the managers and the captured log.
class ShippedContentTest : public ::testing::Test {
 protected:
  ShippedContentTest() { harness.Boot(); }

  void Frames(int n) { harness.Frames(n); }

  /// Loads the stage scene next to the boot scene, whose pool fill has ended, as the game scene
  /// does; stage 1's play data, its goals hidden and its blocks parked.
  void EnterStage() {
    // Keeps the address of the play data the harness returns, so progress counters read later are
    // the live ones.
    data = &harness.EnterStage(1, {.goals = support::ContentHarness::Goals::None, .blocks = 0});
  }

  /// Shows the red goal at `pos`, as a stage start does for a stage that needs it.
  static void ShowRedGoalAt(engine::Vec3 pos) {
    Goal& red = *GoalManager::Instance()->Red();
    // Placed before it is activated, so the goal is never active at its old position.
    red.GetTransform().SetPosition(pos);
    red.GetGameObject().SetActive(true);
  }

  // Declared before the harness, so it is already capturing when the harness is built and booted,
  // and is destroyed after it.
  engine::CaptureLogSink log;
  // An SDK that completes only when asked: the boot waits on it, so these tests stay in the boot
  // scene with its pool filled.
  support::ContentHarness harness{{.services = {engine::EngineSetup::Service<engine::FakeAdSdk>()}}};
  // Bound from the harness, so it has to stay declared below it.
  engine::Engine& engine = harness.Engine();
  StagePlayData* data = nullptr;
};

TEST_F(ShippedContentTest, BootEntersTheFirstSceneWithTheCoverAndGuardInPlace) {
  Frames(6);
  // The streamed front() is evaluated only when the check fails, which is when the list has an
  // entry.
  EXPECT_TRUE(log.Texts(engine::LogLevel::Error).empty()) << log.Texts(engine::LogLevel::Error).front();
  EXPECT_EQ(log.Texts(engine::LogLevel::Info).front(), "<color=yellow>->InitializeScene</color>");
  auto& manager = *GameSceneManager::Instance();
  EXPECT_NE(dynamic_cast<InitializeScene*>(manager.CurrentScene()), nullptr);
  ASSERT_TRUE(manager.GetFadeView());
  EXPECT_FALSE(manager.GetFadeView()->GetGameObject().ActiveSelf())
      << "the cover is down after the first entry";
  EXPECT_FALSE(manager.GetGuardInputView()->GetGameObject().ActiveSelf());
  EXPECT_NE(engine::Camera::Main(), nullptr);
  EXPECT_TRUE(SoundManager::Instance());
  EXPECT_TRUE(EffectManager::Instance());
}

TEST_F(ShippedContentTest, GuardTakesEveryTouchWhileUp) {
  Frames(6);
  auto& events = *engine.GetSystem<engine::EventSystem>();
  // The baseline for the checks below: with nothing hit here, a later hit must come from raising
  // the guard.
  EXPECT_EQ(events.Raycast({270, 480}), nullptr) << "nothing takes touches while the guard is down";
  // No frame runs between this and the raycasts, so the guard has to take touches at once. The
  // middle and a corner are both probed to show that it covers more than the centre.
  GameSceneManager::Instance()->Guard(true);
  EXPECT_NE(events.Raycast({270, 480}), nullptr);
  EXPECT_NE(events.Raycast({5, 5}), nullptr);
}

TEST_F(ShippedContentTest, TheStageHoldsHiddenGoalsAndParkedBlocks) {
  Frames(6);
  EnterStage();
  auto goals = GoalManager::Instance();
  for (const auto& g : {goals->Red(), goals->Green(), goals->Blue()}) {
    ASSERT_TRUE(g);
    EXPECT_FALSE(g->GetGameObject().ActiveSelf()) << "goals wait hidden until a stage shows them";
  }
  auto blocks = OperatableManager::Instance();
  // Stops the test on a wrong count, since the loop below indexes the list up to that constant.
  ASSERT_EQ(blocks->operatableList.size(), static_cast<std::size_t>(PlayField::OPERATABLE_COUNT));
  for (int i = 0; i < PlayField::OPERATABLE_COUNT; ++i) {
    engine::GameObject& b = *blocks->operatableList[i];
    EXPECT_FALSE(b.ActiveSelf());
    EXPECT_EQ(b.GetTransform().Position(), OperatableManager::Home(i));
    EXPECT_EQ(b.Layer(), engine::Physics::NameToLayer(PlayField::OPERATABLE_LAYER));
  }
  // No ball has been generated yet, so all 100 pooled balls must still be idle.
  EXPECT_EQ(BallManager::Instance()->BallPool().DeactiveList().size(), 100u);
}

TEST_F(ShippedContentTest, ABallDroppedIntoItsGoalScoresWithASplashOfTheGoalsColour) {
  Frames(6);
  EnterStage();
  ShowRedGoalAt({4, -8, 0});
  // Dropped from 8 units straight above the goal's centre, so gravity alone brings it in.
  Ball& ball = BallManager::Instance()->Generate({4, 0, 0}, ColorType::Red);
  int frames = 0;
  // Stops at the first score; the cap of 90 frames turns a miss into a failed check below instead
  // of an endless loop.
  while (data->redProgress.Value() == 0 && frames < 90) {
    Frames(1);
    ++frames;
  }
  EXPECT_EQ(data->redProgress.Value(), 1);
  EXPECT_FALSE(ball.GetGameObject().ActiveSelf());
  EXPECT_FALSE(BallManager::Instance()->ExistActive());
  const auto& effects = EffectManager::Instance()->EffectList();
  // Exactly one effect for one score, and a guard for the index that follows.
  ASSERT_EQ(effects.size(), 1u);
  EXPECT_EQ(effects[0].effectName, "EffSplash");
  auto* ps = effects[0].effectGO->GetComponentInChildren<engine::ParticleSystem>(true);
  ASSERT_NE(ps, nullptr);
  EXPECT_EQ(ps->settings.startColor, content::ColorOf(ColorType::Red));
  // It fell into the open cup (walls 2.6 high about y = -8) and touched its floor.
  engine::Vec3 at = effects[0].effectGO->GetTransform().Position();
  // Half the 2.6 wall height either side of -8 gives -9.3 to -6.7, so the splash must lie within
  // the cup's height.
  EXPECT_GT(at.y, -9.3f);
  EXPECT_LT(at.y, -6.7f);
  EXPECT_NEAR(at.x, 4, 2.3f);
}

TEST_F(ShippedContentTest, ABallOfAnotherColourBouncesOffAndStaysInPlay) {
  Frames(6);
  EnterStage();
  ShowRedGoalAt({4, -8, 0});
  BallManager::Instance()->Generate({4, 0, 0}, ColorType::Green);
  Frames(45);
  // Neither counter may move: the ball earns nothing for the goal it hit, nor for its own colour.
  EXPECT_EQ(data->redProgress.Value(), 0);
  EXPECT_EQ(data->greenProgress.Value(), 0);
  EXPECT_TRUE(BallManager::Instance()->ExistActive());
}

TEST_F(ShippedContentTest, APressOnABlockDragsItAcrossThePlaneWithTheFinger) {
  Frames(6);
  EnterStage();
  OperatableManager::Instance()->Activate(1);
  engine::GameObject& block = *OperatableManager::Instance()->operatableList[1];
  Frames(2);
  engine::Camera& cam = *engine::Camera::Main();
  // Projecting the block's own position makes the press land on it wherever the camera puts it.
  engine::Vec3 s = cam.WorldToScreenPoint(block.GetTransform().Position());
  Game& game = *Game::Instance();
  // The game is called directly, without the event system, and no frame runs before the position
  // is read, so Drag itself must move the block.
  game.Down({s.x, s.y});
  ASSERT_TRUE(game.SelectOperatable());
  engine::Vec3 target{5, 3, 0};
  // The target goes from world to screen here and back to world inside Drag, hence the small
  // tolerance on x and y, while z must stay exactly on the plane.
  engine::Vec3 t = cam.WorldToScreenPoint(target);
  game.Drag({t.x, t.y});
  engine::Vec3 p = block.GetTransform().Position();
  EXPECT_NEAR(p.x, target.x, 1e-2);
  EXPECT_NEAR(p.y, target.y, 1e-2);
  EXPECT_EQ(p.z, 0);
  game.Up({t.x, t.y});
  EXPECT_FALSE(game.SelectOperatable());
}

}  // namespace
