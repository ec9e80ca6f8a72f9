// The flow of a run on the shipped content: the boot and its wait for the ad SDK, the title and
// its demo balls, the game scene and its ad button, Esc.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "game/master/MasterManager.h"
#include "game/scene/BackKey.h"
#include "game/scene/InitializeScene.h"
#include "game/scene/Title.h"
#include "game/ui/GameView.h"
#include "game/ui/GuardInputView.h"
#include "game/ui/OperateView.h"
#include "game/ui/PopupView.h"
#include "game/ui/TitleView.h"
#include "game/ui/ToastView.h"
#include "game/ui/UIViewManager.h"
#include "tests/content/FlowFixture.h"
#include "tests/support/BrowserBuild.h"

namespace {

using Strings = std::vector<std::string>;

class FlowTest : public FlowFixture {
 protected:
  /// The messages the game scene's toasts show now.
  Strings Toasts() {
    Strings out;
    if (ToastView* view = Game().ToastView().Get())
      for (const ToastView::TextData& d : view->textList)
        if (d.active) out.push_back(d.uiToast->uiText->text());
    return out;
  }
  int ActiveBlocks() {
    int n = 0;
    for (engine::GameObject* b : Blocks()) n += b->ActiveSelf();
    return n;
  }
  engine::Ref<TitleView> TitleViewNow() { return UIViewManager::Instance().GetView<TitleView>("TitleView"); }
};

// The fake SDK finishes its start only when told to, so the test decides how long the boot is
// held.
TEST_F(FlowTest, TheBootGoesToTheTitleOnceThePoolIsFullAndTheSdkIsReady) {
  Boot();
  Frames(60);
  EXPECT_NE(Current<InitializeScene>(), nullptr) << "waiting for the SDK";
  EXPECT_EQ(BallManager::Instance()->BallPool().DeactiveList().size(), 100u) << "the pool was filled first";
  // Exactly one call after 60 frames: waiting must not start the SDK again.
  EXPECT_EQ(ads->InitializeCalls(), 1);
  ads->CompleteInitialization();
  ASSERT_TRUE(RunUntil([&] { return Settled<TitleScene>(); }, 30));
  // The whole list is compared, so a further scene change, another info line or a different order
  // fails here. Nothing stands before the first arrow because no scene came earlier.
  EXPECT_EQ(log.Texts(engine::LogLevel::Info),
            (std::vector<std::string>{"<color=yellow>->InitializeScene</color>",
                                      "<color=yellow>InitializeScene->TitleScene</color>"}));
  EXPECT_TRUE(log.Texts(engine::LogLevel::Warning).empty());
  EXPECT_TRUE(log.Texts(engine::LogLevel::Error).empty());
}

TEST_F(FlowTest, AnSdkThatNeverGetsReadyHoldsTheBootFiveSecondsThenTheAdButtonFailsAtOnce) {
  Boot();
  const std::string warning =
      "The advertising SDK did not finish its start within 5 s; going on without ads.";
  ASSERT_TRUE(RunUntil([&] { return Count(engine::LogLevel::Warning, warning) > 0; }, 400));
  // The wait began once the pool was full, a few frames in: five seconds of real time later.
  EXPECT_GE(engine::Time::Realtime(), 5.0);
  EXPECT_LE(engine::Time::Realtime(), 5.5);
  ASSERT_TRUE(RunUntil([&] { return Settled<TitleScene>(); }, 30));
  PlayFromTitle();
  const int blocks = ActiveBlocks();
  Game().ShowAds();
  EXPECT_EQ(engine::Time::TimeScale(), 1.0f) << "failed at once, inside the call";
  EXPECT_FALSE(ShowingAd());
  Frames(30);
  EXPECT_EQ(ActiveBlocks(), blocks);
  EXPECT_EQ(Count(engine::LogLevel::Warning, warning), 1);
}

TEST_F(FlowTest, TheTitleReleasesDemoBallsThatLeaveWithItAndComesBackFreshAfterAGame) {
  BootToTitle();
  engine::Ref<TitleView> first = TitleViewNow();
  ASSERT_TRUE(first);
  EXPECT_EQ(first->versionValue->text(), "ver" + std::string(TRIDROP_EXPECTED_VERSION));
  ASSERT_NE(engine::SceneManager::GetSceneByName(TitleScene::TITLE_SCENE), nullptr);
  // Ten seconds of the stream: the balls that fell below the field are gone already.
  Frames(300);
  const std::size_t inPlay = InPlay().size();
  EXPECT_GT(inPlay, 3u);
  for (const auto& ball : InPlay()) EXPECT_GE(ball->GetTransform().Position().y, -25.0f);
  // A ball is either active or waiting, so the two lists together must equal the 100 made at boot.
  // A pool that had grown would give a larger sum, and a lost ball a smaller one.
  EXPECT_EQ(BallManager::Instance()->BallPool().ActiveList().size() +
                BallManager::Instance()->BallPool().DeactiveList().size(),
            100u)
      << "the pool did not grow";
  // The settings button only sounds.
  played.clear();
  Tap(UiPoint(*first->settingsButton));
  EXPECT_EQ(TakePlayed(), (std::vector<std::string>{"Decide"}));
  EXPECT_NE(Current<TitleScene>(), nullptr);

  TitleScene::PushPlay();
  // Leaving the title takes every demo ball out of play before the game scene comes in.
  ASSERT_TRUE(RunUntil([&] { return Current<GameScene>() != nullptr; }));
  // Checked in the first frame that the game scene is current. Its state machine does not exist
  // until the entry ends, so no stage has launched balls of its own that could hide a leftover.
  EXPECT_TRUE(InPlay().empty());
  ASSERT_TRUE(RunUntil([&] { return Settled<GameScene>(); }));
  EXPECT_EQ(engine::SceneManager::GetSceneByName(TitleScene::TITLE_SCENE), nullptr);

  ASSERT_TRUE(Game().BackToTitle());
  ASSERT_TRUE(RunUntil([&] { return Settled<TitleScene>(); }));
  engine::Ref<TitleView> again = TitleViewNow();
  ASSERT_TRUE(again);
  EXPECT_NE(again.Id(), first.Id()) << "a fresh title view";
  // Stops at the first frame with a ball in play, so the front of the list is the first ball of
  // the new demo.
  ASSERT_TRUE(RunUntil([&] { return !InPlay().empty(); }, 60));
  EXPECT_EQ(InPlay().front()->ColorType(), ColorType::Red) << "the demo starts again with red";
}

TEST_F(FlowTest, EachGameBeginsAtStageOneWithFreshPlayDataAndViews) {
  BootToTitle();
  TitleScene::PushPlay();
  ASSERT_TRUE(RunUntil([&] { return Current<GameScene>() != nullptr; }));
  // Current from the start of its entry, the scene runs no stage until its entry has ended.
  while (!Game().StateMachine()) {
    EXPECT_EQ(Data().launchBallNum.Value(), 0);
    Frames(1);
  }
  // Holding the shared pointer keeps the old data alive, so the new game's data cannot reuse its
  // address and the comparison further down is reliable.
  std::shared_ptr<StagePlayData> first = Game().StagePlayData();
  // Unlike the shared pointer, this Ref does not keep its target alive; it tests false once the
  // view is destroyed.
  engine::Ref<GameView> firstView = Data().gameView;
  EXPECT_EQ(first->masterStageId, 1);
  Frames(40);
  first->masterStageId = 5;  // as if the run had got further

  ASSERT_TRUE(Game().BackToTitle());
  ASSERT_TRUE(RunUntil([&] { return Settled<TitleScene>(); }));
  EXPECT_FALSE(firstView) << "the views went with the scene";
  PlayFromTitle();
  EXPECT_NE(Game().StagePlayData(), first);
  EXPECT_EQ(Data().masterStageId, 1);
  EXPECT_EQ(Data().masterStage->id, 1);
  EXPECT_TRUE(Data().gameView);
  EXPECT_EQ(Data().launchBallNum.Value(), 0) << "fresh counters";
  // The empty name before the arrow marks a state machine's very first state, so two lines mean
  // one fresh machine for each of the two games.
  EXPECT_EQ(Count(engine::LogLevel::Info, "<color=cyan> Change  -> StageStartState</color>"), 2);
}

struct AdCase {
  const char* what;
  bool loaded;
  /// What the SDK does once the ad is asked to show (on another thread); null: nothing shows.
  std::function<void(engine::FakeRewardedAd&)> outcome;
  int moreBlocks;
  bool saysNoAd;  ///< a toast tells the player no ad could be shown
};

TEST_F(FlowTest, TheAdButtonStandsTheGameStillAndGrantsExactlyOneBlockForAWatchedAd) {
  const AdCase cases[] = {
      {"watched to its reward", true,
       [](engine::FakeRewardedAd& ad) {
         ad.RaiseUserEarnedReward();
         ad.RaiseClosed();
       },
       1, false},
      {"closed early", true, [](engine::FakeRewardedAd& ad) { ad.RaiseClosed(); }, 0, false},
      {"failed to show", true, [](engine::FakeRewardedAd& ad) { ad.RaiseFailedToShow(); }, 0, true},
      {"none loaded", false, nullptr, 0, true},
  };
  BootToTitle();
  PlayFromTitle();
  for (const AdCase& c : cases) {
    SCOPED_TRACE(c.what);
    Frames(20);  // past the button's debounce
    std::shared_ptr<engine::FakeRewardedAd> ad = ads->LastRewardedAd();
    ASSERT_TRUE(ad);
    ad->SetLoaded(c.loaded);
    const int blocks = ActiveBlocks();
    Tap(UiPoint(*Data().gameView->adButton));
    if (!c.outcome) {
      EXPECT_EQ(engine::Time::TimeScale(), 1.0f) << "nothing to show: the game goes on at once";
      EXPECT_EQ(ad->Shows(), 0);
    } else {
      ASSERT_EQ(ad->Shows(), 1);
      EXPECT_EQ(engine::Time::TimeScale(), 0.0f);
      EXPECT_TRUE(ShowingAd());
      BackKey::Press();  // refused while the ad is up
      EXPECT_TRUE(Game().StateMachine());
      EXPECT_FALSE(engine.QuitRequested());
      const int launched = Data().launchBallNum.Value();
      const engine::Vec3 ball = InPlay().back()->GetTransform().Position();
      Frames(30);
      EXPECT_EQ(Data().launchBallNum.Value(), launched) << "no launch while the ad is up";
      EXPECT_EQ(InPlay().back()->GetTransform().Position(), ball) << "no physics either";
      // The SDK's events come on its own thread; the game hears of them in a later frame.
      support::OnAnotherThread([&] { c.outcome(*ad); });
      EXPECT_EQ(engine::Time::TimeScale(), 0.0f);
      Frames(2);
    }
    EXPECT_EQ(engine::Time::TimeScale(), 1.0f);
    EXPECT_FALSE(ShowingAd());
    EXPECT_EQ(ActiveBlocks(), blocks + c.moreBlocks);
    EXPECT_TRUE(Data().gameView->adRoot->ActiveSelf()) << "more spare blocks wait";
    EXPECT_EQ(Toasts(), c.saysNoAd ? Strings{GameScene::NO_AD_MESSAGE} : Strings{});
    Frames(130);  // the toast's four seconds, the next case's debounce included
  }
}

TEST_F(FlowTest, APressFindingNoAdSaysSoOnceHoweverOftenTheLoadIsTriedAgain) {
  BootToTitle();
  PlayFromTitle();
  Frames(20);
  ads->LastRewardedAd()->SetLoaded(false);
  Tap(UiPoint(*Data().gameView->adButton));
  // The press asked for a new ad; every load fails, and each is tried again 0.2 s later.
  for (int attempt = 0; attempt < 4; ++attempt) {
    std::shared_ptr<engine::FakeRewardedAd> ad = ads->LastRewardedAd();
    support::OnAnotherThread([&] { ad->RaiseFailedToLoad(); });
    ASSERT_TRUE(RunUntil([&] { return ads->LastRewardedAd() != ad; }, 30)) << "retried";
  }
  EXPECT_EQ(Toasts(), Strings{GameScene::NO_AD_MESSAGE});
}

TEST_F(FlowTest, EscapeInAStageAsksBeforeItLeavesAndQuitsFromTheTitle) {
  BootToTitle();
  PlayFromTitle();
  Frames(60);
  ASSERT_FALSE(InPlay().empty());
  auto popup = [&] { return Game().LeavePopup(); };
  const auto shown = [&] { return popup() && popup()->canvasGroup->alpha > 0; };

  // Asked, the stage stands still; Esc again (or cancel) plays on.
  BackKey::Press();
  ASSERT_TRUE(shown());
  EXPECT_EQ(popup()->titleText->text(), "Leave the stage?");
  EXPECT_EQ(engine::Time::TimeScale(), 0.0f);
  const int launched = Data().launchBallNum.Value();
  Frames(60);
  EXPECT_EQ(Data().launchBallNum.Value(), launched) << "held while it asks";
  played.clear();
  BackKey::Press();
  EXPECT_FALSE(shown());
  EXPECT_EQ(TakePlayed(), (std::vector<std::string>{"Cancel"}));
  EXPECT_EQ(engine::Time::TimeScale(), 1.0f);
  Frames(40);
  EXPECT_GT(Data().launchBallNum.Value(), launched);
  BackKey::Press();
  ASSERT_TRUE(shown());
  Tap(UiPoint(*popup()->noButton));
  EXPECT_FALSE(shown());
  EXPECT_EQ(engine::Time::TimeScale(), 1.0f);
  EXPECT_NE(Current<GameScene>(), nullptr) << "cancel stays";

  // OK leaves.
  BackKey::Press();
  ASSERT_TRUE(shown());
  Tap(UiPoint(*popup()->okButton));
  EXPECT_TRUE(InPlay().empty()) << "the stage's balls leave with it";
  EXPECT_FALSE(engine.QuitRequested());
  ASSERT_TRUE(RunUntil([&] { return Settled<TitleScene>(); }));
  EXPECT_EQ(engine::Time::TimeScale(), 1.0f);
  EXPECT_EQ(Count(engine::LogLevel::Info, "<color=yellow>GameScene->TitleScene</color>"), 1);
  EXPECT_FALSE(GameSceneManager::Instance()->GetGuardInputView()->GetGameObject().ActiveSelf());
  BackKey::Press();
  EXPECT_TRUE(engine.QuitRequested());
}

TEST_F(FlowTest, EscapeWhileTheBallsOfADecidedAttemptFinishAsksOverTheGuard) {
  BootToTitle();
  PlayFromTitle();
  Frames(40);
  auto guard = GameSceneManager::Instance()->GetGuardInputView();
  auto popup = [&] { return Game().LeavePopup(); };
  for (bool leave : {false, true}) {
    SCOPED_TRACE(leave ? "leave" : "stay");
    for (int i = 0; i < 3; ++i) Data().AddRed();  // stage 1 cleared while balls still fall
    Frames(1);
    ASSERT_NE(End(), nullptr);
    ASSERT_EQ(Result(), nullptr);
    ASSERT_TRUE(guard->GetGameObject().ActiveSelf());
    const float speed = engine::Time::TimeScale();
    EXPECT_GT(speed, 1.0f);
    BackKey::Press();
    // The guard would keep every tap off the popup: it is down while the question is up.
    EXPECT_FALSE(guard->GetGameObject().ActiveSelf());
    EXPECT_EQ(engine::Time::TimeScale(), 0.0f);
    Frames(60);
    EXPECT_EQ(Result(), nullptr) << "the play-out waits for the answer";
    if (!leave) {
      Tap(UiPoint(*popup()->noButton));
      EXPECT_TRUE(guard->GetGameObject().ActiveSelf()) << "back up for the rest of the play-out";
      EXPECT_EQ(engine::Time::TimeScale(), speed);
      ASSERT_TRUE(RunUntil([&] { return Result() != nullptr; }, 45));
      EXPECT_FALSE(guard->GetGameObject().ActiveSelf());
      // Again, on a fresh attempt.
      Frames(20);
      Tap(UiPoint(*Result()->nextButton));
      // The next stage; back to stage 1 for the same clear.
      Data().masterStageId = 1;
      Data().masterStage = Master::MasterManager::Instance().Stage().Get(1);
      Game().StateMachine()->Change(GameStateType::StageStart);
      PastIntro();
      Frames(40);
      continue;
    }
    Tap(UiPoint(*popup()->okButton));
    ASSERT_TRUE(RunUntil([&] { return Settled<TitleScene>(); }));
    EXPECT_FALSE(guard->GetGameObject().ActiveSelf());
    EXPECT_EQ(engine::Time::TimeScale(), 1.0f);
    EXPECT_FALSE(UIViewManager::Instance().GetView<ResultView>("ResultView"));
    Frames(120);
    EXPECT_FALSE(UIViewManager::Instance().GetView<ResultView>("ResultView")) << "no result turns up later";
  }
  EXPECT_TRUE(log.Texts(engine::LogLevel::Error).empty());
}

}  // namespace
