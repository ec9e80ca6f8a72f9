// The stage's two states and its views on the shipped content: how an attempt is set up, how the
// balls are launched, how it ends and what follows, and what the stage display shows meanwhile.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "content/Content.h"
#include "engine/core/Screen.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/tween/TweenSystem.h"
#include "game/master/MasterManager.h"
#include "game/stage/Game.h"
#include "game/stage/GoalManager.h"
#include "game/ui/GameView.h"
#include "game/ui/Gauge.h"
#include "game/ui/GuardInputView.h"
#include "game/ui/OperateView.h"
#include "game/ui/TutorialView.h"
#include "game/ui/UIViewManager.h"
#include "tests/content/FlowFixture.h"

namespace {

using Colors = std::vector<ColorType>;

class StageFlowTest : public FlowFixture {
 protected:
  void SetUp() override {
    BootToTitle();
    PlayFromTitle();
  }

  /// Runs `frames` frames and returns the colours launched meanwhile, in launch order.
  Colors Launches(int frames) {
    Colors out;
    for (int i = 0; i < frames; ++i) {
      const int before = Data().launchBallNum.Value();
      Frames(1);
      if (Data().launchBallNum.Value() > before) out.push_back(InPlay().back()->ColorType());
    }
    return out;
  }

  /// The frames (counted from now) in which a ball left, over `frames` frames.
  std::vector<int> LaunchFrames(int frames) {
    std::vector<int> out;
    for (int i = 1; i <= frames; ++i) {
      const int before = Data().launchBallNum.Value();
      Frames(1);
      const int launched = Data().launchBallNum.Value() - before;
      EXPECT_LE(launched, 1) << "one ball a frame at most";
      if (launched) out.push_back(i);
    }
    return out;
  }

  static engine::Vec2 ScreenOf(const engine::Transform& t) { return FlowFixture::ScreenOf(t.Position()); }

  GameView& View() { return *Data().gameView; }
};

TEST_F(StageFlowTest, TheFirstEntryShowsStageOneWithItsViewsTheFingerAndItsBlock) {
  EXPECT_EQ(Data().masterStageId, 1);
  EXPECT_EQ(Count(engine::LogLevel::Info, "<color=cyan> Change  -> StageStartState</color>"), 1);
  EXPECT_EQ(View().canvasGroup->alpha, 1.0f);
  EXPECT_EQ(Data().operateView->canvasGroup->alpha, 1.0f);
  auto tutorial = UIViewManager::Instance().GetView<TutorialView>("TutorialView");
  ASSERT_TRUE(tutorial);
  EXPECT_TRUE(tutorial->IsPlaying());
  EXPECT_EQ(tutorial->canvasGroup->alpha, 1.0f);
  EXPECT_FALSE(tutorial->canvasGroup->blocksRaycasts) << "touches go through the finger";
  std::vector<engine::GameObject*> blocks = Blocks();
  EXPECT_TRUE(blocks[0]->ActiveSelf());
  for (std::size_t i = 1; i < blocks.size(); ++i) EXPECT_FALSE(blocks[i]->ActiveSelf());
}

struct SetUpCase {
  int red, green, blue, ops;
  Colors order;  ///< the first launches
};

TEST_F(StageFlowTest, EachEntryShowsTheNeededGoalsWhereTheRecordSaysAndCyclesTheirColours) {
  const SetUpCase cases[] = {
      {3, 0, 2, 2, {ColorType::Red, ColorType::Blue, ColorType::Red, ColorType::Blue}},
      {1, 1, 1, 0, {ColorType::Red, ColorType::Green, ColorType::Blue, ColorType::Red}},
      {0, 4, 0, 5, {ColorType::Green, ColorType::Green}},
  };
  Tap({270, 700});  // the finger of stage 1 goes with the first release
  int id = 20;
  for (const SetUpCase& c : cases) {
    SCOPED_TRACE(id);
    auto record = Record(id++, -1, -1, c.ops, c.red, c.green, c.blue, 2, {6, -4, 0}, {-7, 2, 0}, {9, 8, 0});
    Play(record);
    GoalManager& goals = *GoalManager::Instance();
    const struct {
      Goal& goal;
      engine::Ref<Gauge> gauge;
      int target;
      engine::Vec3 pos;
    } shown[] = {{*goals.Red(), View().redGauge, c.red, record->redPos},
                 {*goals.Green(), View().greenGauge, c.green, record->greenPos},
                 {*goals.Blue(), View().blueGauge, c.blue, record->bluePos}};
    for (const auto& s : shown) {
      EXPECT_EQ(s.goal.GetGameObject().ActiveSelf(), s.target > 0);
      EXPECT_EQ(s.gauge->GetGameObject().ActiveSelf(), s.target > 0);
      if (s.target <= 0) continue;
      EXPECT_EQ(s.goal.GetTransform().Position(), s.pos);
      // The gauge stands above its goal's mouth, centred on it, with the last stretch of a
      // ball's fall into the goal (more than a ball) clear between its bottom edge and the rim.
      engine::Vec3 corners[4];
      s.gauge->rt->GetWorldCorners(corners);
      const engine::Vec3 rim = s.pos + engine::Vec3{0, s.goal.GetTransform().LossyScale().y * 0.5f, 0};
      const engine::Vec2 rimOnScreen = FlowFixture::ScreenOf(rim);
      const float ballOnScreen =
          FlowFixture::ScreenOf(rim + engine::Vec3{0, content::BALL_DIAMETER, 0}).y - rimOnScreen.y;
      EXPECT_NEAR((corners[0].x + corners[3].x) / 2, rimOnScreen.x, 0.5f);
      EXPECT_GT(corners[0].y - rimOnScreen.y, ballOnScreen);
      EXPECT_LT(corners[0].y - rimOnScreen.y, 3 * ballOnScreen) << "near enough to read as its goal's";
      EXPECT_EQ(s.gauge->Max(), s.target);
    }
    std::vector<engine::GameObject*> blocks = Blocks();
    for (std::size_t i = 0; i < blocks.size(); ++i) {
      EXPECT_EQ(blocks[i]->ActiveSelf(), static_cast<int>(i) < c.ops) << i;
      EXPECT_EQ(blocks[i]->GetTransform().Position(), OperatableManager::Home(static_cast<int>(i)));
    }
    EXPECT_FALSE(UIViewManager::Instance().GetView<TutorialView>("TutorialView")->IsPlaying())
        << "no finger on another stage";
    const Colors launched = Launches(130);
    ASSERT_GE(launched.size(), c.order.size());
    EXPECT_EQ(Colors(launched.begin(), launched.begin() + static_cast<long>(c.order.size())), c.order);
    EXPECT_EQ(InPlay().back()->GetTransform().Position().x, 2.0f) << "launched at generateX";
  }
}

TEST_F(StageFlowTest, BallsLeaveOneAFrameAtMostAndTheRemainderOfTheWaitIsDropped) {
  // Every goal full: the wait is 0.04 s. At 30 frames a second a ball leaves every other frame;
  // at 20 a second (0.05 s frames), in every frame.
  // A limited stage plays on with its goal full.
  Play(Record(30, -1, 100, 0, 1, 0, 0));
  Data().AddRed();
  EXPECT_NEAR(Data().GetInterval(), 0.04f, 1e-6f);
  EXPECT_EQ(LaunchFrames(8), (std::vector<int>{1, 3, 5, 7}));
  engine::Time::SetTargetFrameRate(20);
  EXPECT_EQ(LaunchFrames(4), (std::vector<int>{1, 2, 3, 4}));
}

TEST_F(StageFlowTest, WhileTheGameStandsStillNoBallLeaves) {
  Play(Record(31, -1, -1, 0, 3, 0, 0));
  Frames(5);
  const int launched = Data().launchBallNum.Value();
  engine::Time::SetTimeScale(0);
  Frames(60);
  EXPECT_EQ(Data().launchBallNum.Value(), launched);
  engine::Time::SetTimeScale(1);
  Frames(31);
  EXPECT_GT(Data().launchBallNum.Value(), launched);
}

TEST_F(StageFlowTest, ALimitedAttemptPlaysOutEveryBallEvenWithItsGoalsFull) {
  Play(Record(32, -1, 5, 0, 1, 0, 0));
  Frames(1);
  Data().AddRed();  // the goal is full after the first ball
  ASSERT_TRUE(RunUntil([&] { return Data().launchBallNum.Value() == 5; }, 300));
  EXPECT_TRUE(InStart()) << "the fifth ball is still in play";
  ASSERT_TRUE(RunUntil([&] { return !InStart(); }, 300));
  EXPECT_TRUE(InPlay().empty()) << "it ended once the last ball had left play";
  Frames(30);
  EXPECT_EQ(Data().launchBallNum.Value(), 5);
  ASSERT_NE(Result(), nullptr);
  EXPECT_TRUE(Result()->clearValue->GetGameObject().ActiveSelf());
}

TEST_F(StageFlowTest, AnUnlimitedAttemptEndsAtTheClearAndTheResultWaitsForTheBallsInPlay) {
  Play(Record(33, -1, -1, 1, 2, 0, 0));
  Frames(60);
  ASSERT_FALSE(InPlay().empty());
  Data().AddRed();
  Data().AddRed();
  Frames(1);
  ASSERT_NE(End(), nullptr) << "cleared: the attempt is over";
  EXPECT_FALSE(InPlay().empty());
  auto guard = GameSceneManager::Instance()->GetGuardInputView();
  EXPECT_TRUE(guard->GetGameObject().ActiveSelf()) << "no touch reaches the stage meanwhile";
  EXPECT_EQ(Result(), nullptr);
  // A press on the block goes to the guard, not the input panel.
  Tap(ScreenOf(Blocks()[0]->GetTransform()));
  EXPECT_FALSE(Game::Instance()->SelectOperatable());
  EXPECT_EQ(Data().operateView->canvasGroup->alpha, 0.0f);
  EXPECT_EQ(View().canvasGroup->alpha, 0.0f);
  played.clear();
  ASSERT_TRUE(RunUntil([&] { return Result() != nullptr; }, 400));
  EXPECT_TRUE(InPlay().empty());
  EXPECT_FALSE(guard->GetGameObject().ActiveSelf());
  EXPECT_EQ(TakePlayed().back(), "Result");
  EXPECT_TRUE(Result()->clearValue->GetGameObject().ActiveSelf());
  EXPECT_FALSE(Result()->failedValue->GetGameObject().ActiveSelf());
}

struct NextCase {
  const char* what;
  int red;  ///< goal reached when 1; the record needs 2 balls
  int next;
  int expectedId;  ///< the stage played next; 0: the title
};

TEST_F(StageFlowTest, TheNextButtonPlaysTheNextStageTheSameOneAgainOrGoesToTheTitle) {
  const NextCase cases[] = {
      {"cleared, next is 4", 2, 4, 4},
      {"failed", 0, 4, 40},
      {"cleared, the last stage", 2, -1, 0},
  };
  for (const NextCase& c : cases) {
    SCOPED_TRACE(c.what);
    if (!Current<GameScene>()) PlayFromTitle();
    Play(Record(40, c.next, 2, 2, 2, 0, 0));
    Frames(1);
    for (int i = 0; i < c.red; ++i) Data().AddRed();
    // An obstacle moved during the attempt goes home before the next one.
    Blocks()[1]->GetTransform().SetPosition({3, 5, 0});
    ASSERT_TRUE(RunUntil([&] { return Result() != nullptr; }));
    EXPECT_EQ(Result()->clearValue->GetGameObject().ActiveSelf(), c.red >= 2);
    EXPECT_EQ(Result()->failedValue->GetGameObject().ActiveSelf(), c.red < 2);
    Frames(20);
    std::shared_ptr<StagePlayData> data = Game().StagePlayData();
    Tap(UiPoint(*Result()->nextButton));
    if (c.expectedId == 0) {
      EXPECT_TRUE(RunUntil([&] { return Settled<TitleScene>(); }));
      EXPECT_EQ(data->masterStageId, 40) << "the play data keeps its record and counters";
      EXPECT_EQ(data->redProgress.Value(), 2);
      continue;
    }
    ASSERT_TRUE(InStart());
    EXPECT_EQ(Data().masterStageId, c.expectedId);
    EXPECT_EQ(Data().masterStage->id, c.expectedId);
    EXPECT_EQ(Data().redProgress.Value(), 0) << "fresh counters";
    EXPECT_EQ(Blocks()[1]->GetTransform().Position(), OperatableManager::Home(1));
    EXPECT_EQ(UIViewManager::Instance().GetView<ResultView>("ResultView"), nullptr)
        << "the result view is gone";
    // The press came in the frame's input step; the first ball left in the same frame.
    EXPECT_EQ(Data().launchBallNum.Value(), 1);
    EXPECT_EQ(InPlay().back()->ColorType(), ColorType::Red) << "the first colour of the cycle";
  }
}

TEST_F(StageFlowTest, ANextThatNamesNoRecordEndsTheRunAtTheTitle) {
  Play(Record(41, 99, 1, 0, 1, 0, 0));
  Frames(1);
  Data().AddRed();
  ASSERT_TRUE(RunUntil([&] { return Result() != nullptr; }));
  Frames(20);
  Tap(UiPoint(*Result()->nextButton));
  EXPECT_EQ(Count(engine::LogLevel::Warning, "99 not found"), 1);
  EXPECT_TRUE(RunUntil([&] { return Settled<TitleScene>(); }));
  EXPECT_TRUE(log.Texts(engine::LogLevel::Error).empty());
}

TEST_F(StageFlowTest, TheFingerSlidesFromItsStartToItsGoalOverAndOverUntilTheFirstRelease) {
  auto tutorial = UIViewManager::Instance().GetView<TutorialView>("TutorialView");
  const engine::Vec2 from = tutorial->start->AnchoredPosition();
  const engine::Vec2 to = tutorial->goal->AnchoredPosition();
  ASSERT_GT(to.y, from.y + 100);
  // Over five seconds of 2 s slides: the finger reaches the goal mark, jumps back to the start
  // mark and slides again.
  std::vector<int> jumps;
  float highest = from.y;
  float previous = tutorial->finger->AnchoredPosition().y;
  for (int f = 1; f <= 150; ++f) {
    Frames(1);
    const engine::Vec2 p = tutorial->finger->AnchoredPosition();
    EXPECT_GE(p.y, from.y - 0.01f);
    EXPECT_LE(p.y, to.y + 0.01f);
    highest = std::max(highest, p.y);
    if (p.y < previous - 100) jumps.push_back(f);
    previous = p.y;
  }
  EXPECT_NEAR(highest, to.y, 2.0f);
  ASSERT_EQ(jumps.size(), 2u);
  EXPECT_EQ(jumps[1] - jumps[0], 60) << "one slide every 2 s";
  // A press and a release on the field (not on a block) end the hint.
  Tap({270, 700});
  EXPECT_FALSE(tutorial->IsPlaying());
  EXPECT_EQ(tutorial->canvasGroup->alpha, 0.0f);
}

TEST_F(StageFlowTest, TheGaugeShowsTheCountAtOnceAndFillsTowardsItOverAFifthOfASecond) {
  Play(Record(50, -1, -1, 0, 4, 0, 0));
  Gauge& gauge = *View().redGauge;
  Data().AddRed();
  EXPECT_EQ(gauge.valueText->text(), "1");
  Frames(3);
  Data().AddRed();
  EXPECT_EQ(gauge.valueText->text(), "2") << "the text at once";
  const float shown = gauge.gaugeImage->fillAmount;
  EXPECT_GT(shown, 0.0f);
  EXPECT_LT(shown, 0.25f) << "the fill was on its way to 1/4";
  Frames(1);
  EXPECT_GT(gauge.gaugeImage->fillAmount, shown) << "the fill goes on from where it was";
  Frames(5);
  EXPECT_FLOAT_EQ(gauge.gaugeImage->fillAmount, 0.5f);
  for (int i = 0; i < 4; ++i) Data().AddRed();
  Frames(7);
  EXPECT_EQ(gauge.valueText->text(), "6") << "a count above the target is shown as it is";
  EXPECT_FLOAT_EQ(gauge.gaugeImage->fillAmount, 1.0f) << "and fills the gauge";
}

TEST_F(StageFlowTest, TheGaugesStayAboveTheirGoalsWhenTheWindowIsResized) {
  Gauge& gauge = *View().redGauge;
  const engine::Transform& goal = GoalManager::Instance()->Red()->GetTransform();
  engine::Screen::SetSize(720, 1000);
  Frames(1);
  const engine::Vec2 onScreen = FlowFixture::ScreenOf(
      goal.Position() + engine::Vec3{0, goal.LossyScale().y * 0.5f + gauge.clearance, 0});
  EXPECT_NEAR(gauge.rt->Position().x, onScreen.x, 0.5f);
  EXPECT_NEAR(gauge.rt->Position().y, onScreen.y, 0.5f);
  engine::Screen::SetSize(540, 960);
  Frames(1);
}

TEST_F(StageFlowTest, TheBallCounterCountsDownOrShowsNoLimit) {
  Play(Record(51, -1, 5, 0, 1, 0, 0));
  EXPECT_TRUE(View().ballRoot->ActiveSelf());
  EXPECT_FALSE(View().noLimitRoot->ActiveSelf());
  EXPECT_EQ(View().ballText->text(), "5");
  ASSERT_TRUE(RunUntil([&] { return Data().launchBallNum.Value() == 3; }, 200));
  EXPECT_EQ(View().ballText->text(), "2");
  // The display made anew with 3 of 5 launched shows 2 at once.
  GoalManager& goals = *GoalManager::Instance();
  View().Init(Game().StagePlayData(), goals.Red()->GetTransform(), goals.Green()->GetTransform(),
              goals.Blue()->GetTransform());
  EXPECT_EQ(View().ballText->text(), "2");
  Play(Record(52, -1, -1, 0, 1, 0, 0));
  EXPECT_FALSE(View().ballRoot->ActiveSelf());
  EXPECT_TRUE(View().noLimitRoot->ActiveSelf());
  // A total of 0 (which the table check refuses) would show neither a count nor no limit.
  Data().masterStage = Record(53, -1, 0, 0, 1, 0, 0);
  View().Init(Game().StagePlayData(), goals.Red()->GetTransform(), goals.Green()->GetTransform(),
              goals.Blue()->GetTransform());
  EXPECT_FALSE(View().ballRoot->ActiveSelf());
  EXPECT_FALSE(View().noLimitRoot->ActiveSelf());
}

TEST_F(StageFlowTest, TheAdButtonIsOfferedOnlyWhileASpareBlockWaits) {
  Play(Record(53, -1, -1, 5, 1, 0, 0));
  EXPECT_FALSE(View().adRoot->ActiveSelf()) << "every block is out from the start";
  Play(Record(54, -1, -1, 4, 1, 0, 0));
  EXPECT_TRUE(View().adRoot->ActiveSelf());
  auto action = View().adButton->onClickAction;
  ASSERT_TRUE(action);
  Game().GenerateOperatable();  // the fifth and last block
  EXPECT_TRUE(Blocks()[4]->ActiveSelf());
  EXPECT_FALSE(View().adRoot->ActiveSelf());
  Game().GenerateOperatable();  // none left: nothing more comes out
  for (engine::GameObject* b : Blocks()) EXPECT_TRUE(b->ActiveSelf());
  Play(Record(55, -1, -1, 1, 1, 0, 0));
  EXPECT_TRUE(View().adRoot->ActiveSelf());
  EXPECT_NE(View().adButton->onClickAction, action) << "a fresh action";
}

TEST_F(StageFlowTest, APointerLeavingTheInputPanelLetsTheBlockGoLikeARelease) {
  Play(Record(56, -1, -1, 1, 1, 0, 0));
  Frames(2);
  engine::Vec2 at = ScreenOf(Blocks()[0]->GetTransform());
  events->Submit({engine::PointerEvent::Type::Down, 0, at});
  Frames(1);
  ASSERT_TRUE(Game::Instance()->SelectOperatable());
  events->Submit({engine::PointerEvent::Type::Move, 0, at + engine::Vec2{0, 60}});
  Frames(1);
  const engine::Vec3 moved = Blocks()[0]->GetTransform().Position();
  EXPECT_GT(moved.y, OperatableManager::Home(0).y + 3);
  events->Submit({engine::PointerEvent::Type::Exit, 0, at + engine::Vec2{0, 60}});
  Frames(1);
  EXPECT_FALSE(Game::Instance()->SelectOperatable());
  events->Submit({engine::PointerEvent::Type::Move, 0, at + engine::Vec2{0, 200}});
  Frames(1);
  EXPECT_EQ(Blocks()[0]->GetTransform().Position(), moved) << "no longer held";
}

}  // namespace
