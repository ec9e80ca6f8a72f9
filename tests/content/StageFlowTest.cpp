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
#include "game/ui/ClearBannerView.h"
#include "game/ui/GameView.h"
#include "game/ui/Gauge.h"
#include "game/ui/GuardInputView.h"
#include "game/ui/OperateView.h"
#include "game/ui/StageIntroView.h"
#include "game/ui/TutorialView.h"
#include "game/ui/UIViewManager.h"
#include "tests/content/FlowFixture.h"

namespace {

using Colors = std::vector<ColorType>;

// Each test starts inside stage 1, entered through the title as a player does. Most then swap in a
// record of their own with Play and drive the counters or the pointer by hand.
class StageFlowTest : public FlowFixture {
 protected:
  void SetUp() override {
    BootToTitle();
    PlayFromTitle();
  }

  /// Runs `frames` frames and returns the colours launched meanwhile, in launch order.
  Colors Launches(int frames) {
    // Compares the launch counter around each frame and takes the newest ball in play when it
    // rose. Two launches in one frame would be noted as one, which LaunchFrames checks against.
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
    // Frames are numbered from 1, so a ball that leaves in the very next frame is noted as 1.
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

  // This overload hides the base's version for plain points, so the call has to name FlowFixture.
  static engine::Vec2 ScreenOf(const engine::Transform& t) { return FlowFixture::ScreenOf(t.Position()); }

  // Goes through the current play data on each call, so it follows when a new attempt brings new
  // data.
  GameView& View() { return *Data().gameView; }
};

TEST_F(StageFlowTest, TheFirstEntryShowsStageOneWithItsViewsTheFingerAndItsBlock) {
  EXPECT_EQ(Data().masterStageId, 1);
  // Exactly one line, so the state was entered once and not restarted on the way in.
  EXPECT_EQ(Count(engine::LogLevel::Info, "<color=cyan> Change  -> StageStartState</color>"), 1);
  EXPECT_EQ(View().canvasGroup->alpha, 1.0f);
  EXPECT_EQ(Data().operateView->canvasGroup->alpha, 1.0f);
  auto tutorial = UIViewManager::Instance().GetView<TutorialView>("TutorialView");
  ASSERT_TRUE(tutorial);
  EXPECT_TRUE(tutorial->IsPlaying());
  EXPECT_EQ(tutorial->canvasGroup->alpha, 1.0f);
  EXPECT_FALSE(tutorial->canvasGroup->blocksRaycasts) << "touches go through the finger";
  std::vector<engine::GameObject*> blocks = Blocks();
  // Stage 1 brings out one block, and the rest stay hidden.
  EXPECT_TRUE(blocks[0]->ActiveSelf());
  for (std::size_t i = 1; i < blocks.size(); ++i) EXPECT_FALSE(blocks[i]->ActiveSelf());
}

// One attempt to set up: balls needed for each colour, where 0 leaves that goal out, and the
// number of blocks out from the start.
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
  // A goal half full: 0.52 s between launches. At 30 frames a second a ball leaves every 16th
  // frame; carrying the part of each wait below zero over would bring the fourth a frame early.
  Play(Record(30, -1, 100, 0, 2, 0, 0));
  Data().AddRed();
  EXPECT_NEAR(Data().GetInterval(), 0.52f, 1e-6f);
  EXPECT_EQ(LaunchFrames(50), (std::vector<int>{1, 17, 33, 49}));
  // Once the attempt is decided (the goal full: a clear) the rest of the hundred balls play out
  // fast: one in every frame, never more.
  Data().AddRed();
  Frames(1);
  ASSERT_TRUE(Data().decided);
  EXPECT_EQ(LaunchFrames(6), (std::vector<int>{2, 3, 4, 5, 6})) << "once the wait in hand has run out";
  engine::Time::SetTargetFrameRate(20);
  EXPECT_EQ(LaunchFrames(4), (std::vector<int>{1, 2, 3, 4}));
}

TEST_F(StageFlowTest, WhileTheGameStandsStillNoBallLeaves) {
  Play(Record(31, -1, -1, 0, 3, 0, 0));
  Frames(5);
  const int launched = Data().launchBallNum.Value();
  // Frames go on running but game time stands still, so the wait for the next ball gets no
  // further.
  engine::Time::SetTimeScale(0);
  Frames(60);
  EXPECT_EQ(Data().launchBallNum.Value(), launched);
  engine::Time::SetTimeScale(1);
  // At 30 frames a second this is just over one second of game time.
  Frames(31);
  EXPECT_GT(Data().launchBallNum.Value(), launched);
}

struct DecisionCase {
  const char* what;
  int total;
  int red;                  ///< the goal's target; it stands at (8, -10), out of the balls' way
  int scoreAfterFirstBall;  ///< balls credited by hand once the first has left
  bool cleared;
};

TEST_F(StageFlowTest, ALimitedAttemptIsDecidedAtOnceAndPlaysEveryBallOutFastToItsResult) {
  const DecisionCase cases[] = {
      {"cleared after the first ball", 5, 1, 1, true},
      // Nothing scores: once three balls have fallen, the rest cannot bring the ten.
      {"failed once a clear is out of reach", 12, 10, 0, false},
  };
  auto banner = [] { return UIViewManager::Instance().GetView<ClearBannerView>("ClearBannerView"); };
  int id = 32;
  for (const DecisionCase& c : cases) {
    SCOPED_TRACE(c.what);
    Play(Record(id++, 2, c.total, 0, c.red, 0, 0));
    Frames(1);
    played.clear();
    for (int i = 0; i < c.scoreAfterFirstBall; ++i) Data().AddRed();
    int frames = 0;
    while (!Data().decided && frames++ < 600) Frames(1);
    ASSERT_TRUE(Data().decided);
    EXPECT_EQ(Data().decided->cleared, c.cleared);
    EXPECT_TRUE(InStart()) << "a stage with a ball limit plays every ball out";
    EXPECT_LT(Data().launchBallNum.Value(), c.total);
    EXPECT_TRUE(GameSceneManager::Instance()->GetGuardInputView()->GetGameObject().ActiveSelf());
    EXPECT_EQ(View().canvasGroup->alpha, 1.0f) << "the display stays";
    EXPECT_GT(engine::Time::TimeScale(), 1.0f) << "what is left plays out fast";
    EXPECT_EQ(banner() && banner()->canvasGroup->alpha > 0, c.cleared) << "CLEAR! only for a clear";
    EXPECT_EQ(TakePlayed(), c.cleared ? std::vector<std::string>{"Result"} : std::vector<std::string>{});
    if (c.cleared) Data().AddRed();  // a ball scored meanwhile still counts

    int toResult = 0;
    while (!Result() && toResult < 100) {
      Frames(1);
      ++toResult;
    }
    ASSERT_NE(Result(), nullptr);
    EXPECT_LE(toResult, 45) << "within a second and a half";
    EXPECT_EQ(Data().launchBallNum.Value(), c.total) << "every ball was launched";
    EXPECT_TRUE(InPlay().empty());
    EXPECT_EQ(engine::Time::TimeScale(), 1.0f);
    EXPECT_EQ(Result()->Cleared(), c.cleared);
    EXPECT_EQ(Result()->goalText[0]->text(),
              std::to_string(Data().redProgress.Value()) + "/" + std::to_string(c.red));
    if (c.cleared) {
      EXPECT_EQ(Result()->goalText[0]->text(), "2/1");
    }
    const std::vector<std::string> sounds = TakePlayed();
    EXPECT_EQ(std::count(sounds.begin(), sounds.end(), "Failed"), c.cleared ? 0 : 1)
        << "a failure's own sound";
    EXPECT_EQ(std::count(sounds.begin(), sounds.end(), "Result"), 0);
    // Back to the start state for the next case.
    Frames(20);
    Tap(UiPoint(*Result()->nextButton));
    PastIntro();
  }
}

struct StarsCase {
  const char* what;
  int lostFirst;  ///< balls left to fall past the goal before the clear
  bool extraBlock;
  int stars;
};

TEST_F(StageFlowTest, TheResultShowsTheStarsOfTheAttemptAsItWasDecided) {
  // Three balls needed: a clear may lose one ball and keep three stars, up to three for two.
  const StarsCase cases[] = {
      {"nothing lost", 0, false, 3},
      {"two lost", 2, false, 2},
      {"nothing lost, with the ad's block", 0, true, 2},
      {"four lost", 4, false, 1},
  };
  int id = 60;
  for (const StarsCase& c : cases) {
    SCOPED_TRACE(c.what);
    // The goal stands out of the balls' way: those not scored by hand fall past it.
    Play(Record(id++, 2, -1, 1, 3, 0, 0));
    if (c.extraBlock) Game().GenerateOperatable();
    const auto lostSoFar = [&] { return Data().launchBallNum.Value() - static_cast<int>(InPlay().size()); };
    ASSERT_TRUE(RunUntil([&] { return lostSoFar() >= c.lostFirst && InPlay().size() >= 3; }, 900));
    const int lost = lostSoFar();
    // Three balls in play score, as a goal scores them.
    for (int i = 0; i < 3; ++i) {
      BallManager::Instance()->BallPool().ReleaseDirect(*InPlay().front().Get());
      Data().AddRed();
    }
    Frames(1);
    ASSERT_TRUE(Data().decided);
    EXPECT_EQ(Data().decided->needed, 3);
    EXPECT_EQ(Data().decided->lost, lost);
    EXPECT_EQ(Data().decided->extraBlock, c.extraBlock);
    ASSERT_TRUE(RunUntil([&] { return Result() != nullptr; }, 60));
    EXPECT_EQ(Result()->Stars(), c.stars);
    EXPECT_EQ(StageStars::For(*Data().decided), c.stars);
    const std::string& shown = Result()->starsText->text();
    std::size_t bright = 0;
    for (std::size_t at = shown.find("#FFD640"); at != std::string::npos; at = shown.find("#FFD640", at + 1))
      ++bright;
    EXPECT_EQ(bright, static_cast<std::size_t>(c.stars)) << shown;
    Frames(20);
    Tap(UiPoint(*Result()->nextButton));
    PastIntro();
  }
}

struct IntroCase {
  int id, total, red, green, blue;
  const char* balls;
};

TEST_F(StageFlowTest, EachAttemptOpensWithItsIntroAndTheFirstBallFallsWhenItHasGone) {
  const IntroCase cases[] = {
      {70, 7, 4, 0, 0, "7 BALLS"},
      {71, -1, 3, 0, 2, "NO BALL LIMIT"},
      {72, 36, 3, 3, 3, "36 BALLS"},
  };
  for (const IntroCase& c : cases) {
    SCOPED_TRACE(c.id);
    Data().masterStageId = c.id;
    Data().masterStage = Record(c.id, -1, c.total, 1, c.red, c.green, c.blue);
    Game().StateMachine()->Change(GameStateType::StageStart);
    // Switched from one attempt to the next by hand, the counters carry on.
    const int launched = Data().launchBallNum.Value();
    auto intro = UIViewManager::Instance().GetView<StageIntroView>("StageIntroView");
    ASSERT_TRUE(intro);
    EXPECT_EQ(intro->stageText->text(), "STAGE " + std::to_string(c.id));
    const int targets[] = {c.red, c.green, c.blue};
    for (int i = 0; i < 3; ++i) {
      EXPECT_EQ(intro->goalRoot[i]->ActiveSelf(), targets[i] > 0) << i;
      if (targets[i] > 0) {
        EXPECT_EQ(intro->goalText[i]->text(), std::to_string(targets[i]));
      }
    }
    EXPECT_EQ(intro->ballText->text(), c.balls);
    // It takes the touches meant for the field: a press on the block picks nothing.
    const engine::Vec2 block = ScreenOf(Blocks()[0]->GetTransform());
    events->Submit({engine::PointerEvent::Type::Down, 0, block});
    Frames(1);
    EXPECT_FALSE(Game::Instance()->SelectOperatable());
    events->Submit({engine::PointerEvent::Type::Up, 0, block});
    int frames = 1;
    while (dynamic_cast<StageStartState*>(State())->InIntro()) {
      EXPECT_EQ(Data().launchBallNum.Value(), launched) << "no ball during the intro";
      EXPECT_GT(intro->canvasGroup->alpha, 0.0f);
      Frames(1);
      ++frames;
    }
    // Between one and one and a half seconds.
    EXPECT_GE(frames, 30);
    EXPECT_LE(frames, 45);
    EXPECT_EQ(intro->canvasGroup->alpha, 0.0f);
    EXPECT_FALSE(intro->canvasGroup->blocksRaycasts);
    Frames(1);
    EXPECT_EQ(Data().launchBallNum.Value(), launched + 1);
  }
}

TEST_F(StageFlowTest, AnUnlimitedAttemptEndsAtTheClearAndTheResultWaitsForTheBallsInPlay) {
  Play(Record(33, -1, -1, 1, 2, 0, 0));
  Frames(60);
  ASSERT_FALSE(InPlay().empty());
  Data().AddRed();
  played.clear();
  Data().AddRed();
  Frames(1);
  ASSERT_NE(End(), nullptr) << "cleared: the attempt is over";
  EXPECT_FALSE(InPlay().empty());
  const Gauge& gauge = *View().redGauge;
  EXPECT_FLOAT_EQ(gauge.gaugeImage->fillAmount, 1.0f) << "the gauge pops to full at once";
  auto banner = UIViewManager::Instance().GetView<ClearBannerView>("ClearBannerView");
  ASSERT_TRUE(banner);
  EXPECT_EQ(banner->canvasGroup->alpha, 1.0f) << "CLEAR! in the same frame";
  Frames(3);
  EXPECT_GT(gauge.rt->LocalScale().x, 1.05f) << "and swells";
  auto guard = GameSceneManager::Instance()->GetGuardInputView();
  EXPECT_TRUE(guard->GetGameObject().ActiveSelf()) << "no touch reaches the stage meanwhile";
  EXPECT_EQ(Result(), nullptr);
  // A press on the block goes to the guard, not the input panel.
  Tap(ScreenOf(Blocks()[0]->GetTransform()));
  EXPECT_FALSE(Game::Instance()->SelectOperatable());
  EXPECT_EQ(Data().operateView->canvasGroup->alpha, 0.0f);
  EXPECT_EQ(View().canvasGroup->alpha, 1.0f) << "the display stays while the balls finish";
  EXPECT_EQ(TakePlayed(), (std::vector<std::string>{"Result"})) << "the fanfare in the frame of the clear";
  ASSERT_TRUE(RunUntil([&] { return Result() != nullptr; }, 400));
  EXPECT_TRUE(InPlay().empty());
  EXPECT_FALSE(guard->GetGameObject().ActiveSelf());
  EXPECT_EQ(View().canvasGroup->alpha, 0.0f) << "the result takes the display's place";
  for (const std::string& sound : TakePlayed()) EXPECT_NE(sound, "Result") << "one fanfare a clear";
  EXPECT_TRUE(Result()->clearValue->GetGameObject().ActiveSelf());
  EXPECT_FALSE(Result()->failedValue->GetGameObject().ActiveSelf());
}

// One way out of an attempt: how many balls score, which stage the record names next, and where
// the next button should lead.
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
    EXPECT_EQ(Result()->nextButton->GetGameObject().GetComponentInChildren<UIText>()->text(),
              c.red >= 2 ? "NEXT" : "RETRY");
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
    // The next attempt opens with its intro; the first ball leaves in the frame after it.
    EXPECT_EQ(Data().launchBallNum.Value(), 0);
    PastIntro();
    EXPECT_EQ(Data().launchBallNum.Value(), 0);
    Frames(1);
    EXPECT_EQ(Data().launchBallNum.Value(), 1);
    EXPECT_EQ(InPlay().back()->ColorType(), ColorType::Red) << "the first colour of the cycle";
  }
}

TEST_F(StageFlowTest, ANextThatNamesNoRecordEndsTheRunAtTheTitle) {
  // The record names 99 as next and there is no such stage. One ball and a target of 1 make the
  // attempt short.
  Play(Record(41, 99, 1, 0, 1, 0, 0));
  Frames(1);
  // The attempt has to be cleared, since a failed one would replay 41 and not look for 99.
  Data().AddRed();
  ASSERT_TRUE(RunUntil([&] { return Result() != nullptr; }));
  Frames(20);
  Tap(UiPoint(*Result()->nextButton));
  // The failed lookup is reported once as a warning, and the last check makes sure that nothing
  // was logged as an error.
  EXPECT_EQ(Count(engine::LogLevel::Warning, "99 not found"), 1);
  EXPECT_TRUE(RunUntil([&] { return Settled<TitleScene>(); }));
  EXPECT_TRUE(log.Texts(engine::LogLevel::Error).empty());
}

TEST_F(StageFlowTest, TheFingerSlidesFromItsStartToItsGoalOverAndOverUntilTheBlockIsDragged) {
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
  // A tap beside the block, or on it without a move, leaves the hint; a drag of the block ends it.
  Tap({270, 700});
  const engine::Vec2 block = ScreenOf(Blocks()[0]->GetTransform());
  Tap(block);
  EXPECT_TRUE(tutorial->IsPlaying());
  EXPECT_EQ(tutorial->canvasGroup->alpha, 1.0f);
  Drag(block, block + engine::Vec2{40, 160});
  EXPECT_FALSE(tutorial->IsPlaying());
  EXPECT_EQ(tutorial->canvasGroup->alpha, 0.0f);
}

TEST_F(StageFlowTest, TheGaugeShowsTheCountAtOnceAndFillsTowardsItOverAFifthOfASecond) {
  Play(Record(50, -1, -1, 0, 4, 0, 0));
  Gauge& gauge = *View().redGauge;
  Data().AddRed();
  // Read before a frame runs, so the text does not wait for the fill.
  EXPECT_EQ(gauge.valueText->text(), "1");
  // Three frames are 0.1 s, half of the 0.2 s fill, so the second ball arrives while the fill is
  // still below 1/4.
  Frames(3);
  Data().AddRed();
  EXPECT_EQ(gauge.valueText->text(), "2") << "the text at once";
  const float shown = gauge.gaugeImage->fillAmount;
  EXPECT_GT(shown, 0.0f);
  EXPECT_LT(shown, 0.25f) << "the fill was on its way to 1/4";
  Frames(1);
  EXPECT_GT(gauge.gaugeImage->fillAmount, shown) << "the fill goes on from where it was";
  // With the frame before it this makes six, or 0.2 s since the second ball, so the fill stands at
  // 2/4.
  Frames(5);
  EXPECT_FLOAT_EQ(gauge.gaugeImage->fillAmount, 0.5f);
  // The count goes from 2 to 6 with a target of 4. The text shows 6, while the fill stops at 1 and
  // not at 6/4.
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
  // 5 balls less 3 launched leaves 2.
  EXPECT_EQ(View().ballText->text(), "2");
  // The display made anew with 3 of 5 launched shows 2 at once.
  GoalManager& goals = *GoalManager::Instance();
  // Init runs again on the same data, so the text has to come from the counter as it stands and
  // not start from 5.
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
  // There are five blocks, so a record with 5 leaves none to offer. The next one, with 4, leaves
  // one.
  Play(Record(53, -1, -1, 5, 1, 0, 0));
  EXPECT_FALSE(View().adRoot->ActiveSelf()) << "every block is out from the start";
  Play(Record(54, -1, -1, 4, 1, 0, 0));
  EXPECT_TRUE(View().adRoot->ActiveSelf());
  // Kept to compare with the button's action after the next Play, which has to be a different one.
  auto action = View().adButton->onClickAction;
  ASSERT_TRUE(action);
  Game().GenerateOperatable();  // the fifth and last block
  EXPECT_TRUE(Blocks()[4]->ActiveSelf());
  EXPECT_FALSE(View().adRoot->ActiveSelf());
  // With all five out, a further call must change nothing.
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
  // A rise of 60 pixels must carry the block more than 3 world units, which shows that it really
  // followed the pointer.
  EXPECT_GT(moved.y, OperatableManager::Home(0).y + 3);
  // The pointer leaves without a release, and the block has to be let go all the same.
  events->Submit({engine::PointerEvent::Type::Exit, 0, at + engine::Vec2{0, 60}});
  Frames(1);
  EXPECT_FALSE(Game::Instance()->SelectOperatable());
  // Moves the pointer 140 pixels further up, so a block still held would clearly leave the place
  // noted before.
  events->Submit({engine::PointerEvent::Type::Move, 0, at + engine::Vec2{0, 200}});
  Frames(1);
  EXPECT_EQ(Blocks()[0]->GetTransform().Position(), moved) << "no longer held";
}

}  // namespace
