// GameFacade on the shipped content: what an outside player finds by a path of names, and what it
// reads of the flow from the title through an attempt to its result.
#include "game/facade/GameFacade.h"

#include <gtest/gtest.h>

#include <string>

#include "game/stage/Game.h"
#include "game/ui/TitleView.h"
#include "game/ui/UIViewManager.h"
#include "tests/content/FlowFixture.h"

namespace {

using Scene = GameFacade::Scene;
using Stage = GameFacade::Stage;

// Adds nothing to the fixture; it gives these tests a suite name of their own.
class GameFacadeTest : public FlowFixture {};

TEST_F(GameFacadeTest, FindsOnlyTheActiveObjectAtAPathOfNamesBelowAView) {
  BootToTitle();
  engine::Ref<TitleView> view = UIViewManager::Instance().GetView<TitleView>("TitleView");
  ASSERT_TRUE(view);
  // Kept as a reference because `Find` no longer returns the button once it is inactive, and the
  // test has to switch it on again.
  engine::GameObject& play = view->playButton->GetGameObject();
  struct Case {
    const char* path;
    const engine::GameObject* found;
  };
  // A path must start with a view's name and match in full; the stray slashes at either end make
  // it find nothing. Results are compared by address, so a different object of the same name would
  // not pass.
  const Case cases[] = {
      {"TitleView/PlayButton", &play},
      {"TitleView", &view->GetGameObject()},
      {"TitleView/Nothing", nullptr},
      {"Nothing/PlayButton", nullptr},
      {"PlayButton", nullptr},  // a name, but no view's
      {"TitleView/PlayButton/", nullptr},
      {"/PlayButton", nullptr},
      {"", nullptr},
      {"ResultView/Panel/Next", nullptr},  // no result on the title
  };
  for (const Case& c : cases) EXPECT_EQ(GameFacade::Find(c.path), c.found) << '"' << c.path << '"';

  play.SetActive(false);
  EXPECT_EQ(GameFacade::Find("TitleView/PlayButton"), nullptr);
  play.SetActive(true);
  // The button's own flag is on again here and only its parent is off, so this case fails if
  // `Find` looks at the object alone.
  view->GetGameObject().SetActive(false);
  EXPECT_EQ(GameFacade::Find("TitleView/PlayButton"), nullptr) << "inactive in the hierarchy";
}

TEST_F(GameFacadeTest, TheStateFollowsTheFlowFromTheTitleThroughAnAttemptToItsResult) {
  BootToTitle();
  GameFacade::State s = GameFacade::Read();
  EXPECT_EQ(s.scene, Scene::Title);
  EXPECT_EQ(s.stage, Stage::None);
  EXPECT_TRUE(s.ready);
  EXPECT_FALSE(GameFacade::Snapshot());

  TitleScene::PushPlay();
  // Read before any frame has run: the request itself already ends readiness.
  EXPECT_FALSE(GameFacade::Read().ready) << "a change is under way";
  // The manager takes changes again while the new scene comes in under the fade.
  ASSERT_TRUE(RunUntil(
      [&] { return Manager().Ready() && Manager().GetFadeView()->GetGameObject().ActiveInHierarchy(); }));
  // The manager reports ready at this point, so only the fade can account for the answer.
  EXPECT_FALSE(GameFacade::Read().ready) << "the fade covers the screen";

  ASSERT_TRUE(RunUntil([&] { return GameFacade::Read().stage != Stage::None; }));
  EXPECT_EQ(GameFacade::Read().stage, Stage::Intro) << "each attempt opens with its intro";
  ASSERT_TRUE(RunUntil([&] { return GameFacade::Read().stage == Stage::InPlay; }, 60));
  // A state is a copy of one moment, so it is read again after each stretch of frames.
  s = GameFacade::Read();
  EXPECT_EQ(s.scene, Scene::Game);
  EXPECT_TRUE(s.ready);
  EXPECT_FALSE(s.adShowing);
  EXPECT_EQ(s.stageId, 1);
  EXPECT_FALSE(s.cleared);

  Play(Record(33, -1, -1, 1, 2, 0, 0));
  // These frames bring balls into play. Without them the snapshot would have none to count, and
  // clearing the stage would leave no play-out to observe as Ending.
  Frames(60);
  ASSERT_FALSE(InPlay().empty());
  std::optional<PlaySnapshot> snapshot = GameFacade::Snapshot();
  ASSERT_TRUE(snapshot);
  EXPECT_EQ(snapshot->stage->id, 33);
  EXPECT_EQ(snapshot->blocks.size(), Blocks().size());
  EXPECT_EQ(snapshot->balls.size(), InPlay().size());

  // Two reds are enough to clear this stage, and the frame after them lets the flow notice.
  Data().AddRed();
  Data().AddRed();
  Frames(1);
  s = GameFacade::Read();
  EXPECT_EQ(s.stage, Stage::Ending) << "cleared, with balls still in play";
  EXPECT_EQ(s.stageId, 33);
  EXPECT_TRUE(s.cleared);
  EXPECT_FALSE(GameFacade::Snapshot()) << "no attempt in play";
  EXPECT_EQ(GameFacade::Find("ResultView/Panel/Next"), nullptr);

  ASSERT_TRUE(RunUntil([&] { return GameFacade::Read().stage == Stage::Result; }, 400));
  ASSERT_NE(Result(), nullptr);
  const engine::GameObject* next = GameFacade::Find("ResultView/Panel/Next");
  ASSERT_EQ(next, &Result()->nextButton->GetGameObject());
  EXPECT_TRUE(GameFacade::Reaches(GameFacade::CentreOf(*next), *next));
  const engine::GameObject* clear = GameFacade::Find("ResultView/Panel/Clear");
  ASSERT_NE(clear, nullptr);
  // The same point is asked about another active object on the same panel, so a true answer
  // depends on which object takes the press.
  EXPECT_FALSE(GameFacade::Reaches(GameFacade::CentreOf(*next), *clear)) << "the press lands on NEXT";
}

TEST_F(GameFacadeTest, TellsWhereEachBlockStandsAndWhichTheFingerHolds) {
  BootToTitle();
  PlayFromTitle();
  Play(Record(56, -1, -1, 1, 1, 0, 0));
  Frames(2);
  const engine::Transform& first = Blocks()[0]->GetTransform();
  std::optional<GameFacade::Pose> pose = GameFacade::Block(0);
  ASSERT_TRUE(pose);
  // No frame runs between the two reads, so the values can be compared exactly.
  EXPECT_EQ(pose->position, first.Position());
  EXPECT_EQ(pose->rotation, first.Rotation());
  // The size is one past the last index, and such an index gives an empty result.
  EXPECT_FALSE(GameFacade::Block(Blocks().size()));

  const engine::Vec2 at = ScreenOf(first.Position());
  const engine::GameObject* panel = GameFacade::Find("OperateView/InputPanel");
  ASSERT_NE(panel, nullptr);
  // The press must land on the input panel for the block to be taken, so this is checked before
  // the finger goes down.
  EXPECT_TRUE(GameFacade::Reaches(at, *panel));
  events->Submit({engine::PointerEvent::Type::Down, 0, at});
  Frames(1);
  EXPECT_TRUE(GameFacade::Holds(0));
  EXPECT_FALSE(GameFacade::Holds(1));
  // For an index past the end the answer is simply false, even while a block is held.
  EXPECT_FALSE(GameFacade::Holds(Blocks().size()));
  events->Submit({engine::PointerEvent::Type::Up, 0, at});
  Frames(1);
  EXPECT_FALSE(GameFacade::Holds(0));
}

}  // namespace
