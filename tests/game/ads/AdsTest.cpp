// The ads manager and its wrappers over the scriptable SDK: initialisation, requests, showing,
// retries, and the SDK's events handed to the main thread.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/MainThreadQueue.h"
#include "engine/core/Tasks.h"
#include "engine/core/Time.h"
#include "engine/platform/fake/FakeAdSdk.h"
#include "game/ads/AdsManager.h"
#include "tests/support/BrowserBuild.h"
#include "tests/support/EngineFixture.h"

namespace engine {
// GoogleTest finds this through argument-dependent lookup, so it has to sit in the namespace of
// AdRequest. Without it a failed comparison of requests would not show their extras in readable
// form.
void PrintTo(const AdRequest& r, std::ostream* os) {
  *os << "{";
  // A space follows each pair, so a request with the one extra npa=1 prints as {npa=1 }.
  for (const auto& [k, v] : r.extras) *os << k << "=" << v << " ";
  *os << "}";
}
}  // namespace engine

namespace {

using Requests = std::vector<engine::AdRequest>;

// The constructor stops short of calling Init, so a test can act before, during or after the SDK's
// start. The manager lives in the test's engine, and the fake SDK hands back its ads and banners
// for inspection.
class AdsTest : public EngineFixture {
 protected:
  AdsTest() {
    // SDK events take effect in the frame loop and not in the call that raises them, so the queue
    // is set up before anything can raise one.
    engine.AddSystem(std::make_unique<engine::MainThreadQueue>());
    sdk = &engine.AddSystem(std::make_unique<engine::FakeAdSdk>());
    object = &engine::GameObject::Create("AdsManager");
    ads = &object->AddComponent<AdsManager>();
    // Each pair holds two unit ids, and the tests expect the first of them in the ads that get
    // made.
    ads->rewardAdUnit = {"reward-android", "reward-ios"};
    ads->bannerAdUnit = {"banner-android", "banner-ios"};
  }

  /// Starts the SDK and lets it complete; the wrappers exist after the next frame.
  void InitAds(bool att = true) {
    // The order matters: Init registers interest in the completion, the SDK then reports it, and a
    // frame hands it over. Leaving out the frame would leave RewardAd() null.
    ads->Init(att);
    sdk->CompleteInitialization();
    Frames(1);
    // A fatal assertion in a helper returns from the helper alone; the calling test carries on
    // after it.
    ASSERT_TRUE(ads->IsInitialized());
  }

  // Dereferences a pointer that is null until initialisation has been handed over, so call this
  // after InitAds.
  AdsReward& Reward() { return *ads->RewardAd(); }
  // Shared ownership lets a test keep the ad it showed and raise late events on it after a reload
  // has replaced it.
  std::shared_ptr<engine::FakeRewardedAd> LastAd() { return sdk->LastRewardedAd(); }
  // Counts released ads too. Each load makes a new ad, so the count minus one is the number of
  // reloads since InitAds.
  std::size_t AdCount() { return sdk->RewardedAds().size(); }

  /// Loads the current ad (as the SDK reports it) and hands the event over.
  void LoadAd() {
    LastAd()->RaiseLoaded();
    Frames(1);
    ASSERT_TRUE(Reward().IsLoadedAds());
  }

  /// Shows with callbacks that count their calls and, like the game scene's, set the time scale
  /// back to 1; the game stands still (scale 0) from the show on.
  void ShowCounting() {
    // The scale is set before Show because Show can fail inside the call. Set afterwards, the 0
    // would overwrite the 1 from the failure callback.
    engine::Time::SetTimeScale(0);
    Reward().Show(
        [this] {
          ++finished;
          engine::Time::SetTimeScale(1);
        },
        [this] {
          ++failed;
          engine::Time::SetTimeScale(1);
        });
  }

  // These point at objects the engine owns. Once a test destroys `object`, neither it nor `ads`
  // may be used again.
  engine::FakeAdSdk* sdk = nullptr;
  engine::GameObject* object = nullptr;
  AdsManager* ads = nullptr;
  // Counters, not flags, so that a callback run twice is noticed.
  int finished = 0;
  int failed = 0;
};

// The request expected after Init(true); after Init(false) a plain AdRequest is expected instead.
const engine::AdRequest NPA = engine::AdRequest{}.AddExtra("npa", "1");

}  // namespace

TEST_F(AdsTest, BeforeTheSdkCompletesThereAreNoWrappersThenBothAppearOnTheMainThread) {
  ads->Init(true);
  EXPECT_EQ(sdk->InitializeCalls(), 1);
  Frames(5);
  EXPECT_FALSE(ads->IsInitialized());
  EXPECT_EQ(ads->RewardAd(), nullptr);
  EXPECT_EQ(ads->BannerAd(), nullptr);

  // Completing from another thread shows that wrappers are not built on the SDK's thread: nothing
  // changes until the next frame runs.
  support::OnAnotherThread([&] { sdk->CompleteInitialization(); });
  EXPECT_FALSE(ads->IsInitialized()) << "the completion is handed to the frame loop";
  Frames(1);
  EXPECT_TRUE(ads->IsInitialized());
  ASSERT_NE(ads->RewardAd(), nullptr);
  ASSERT_NE(ads->BannerAd(), nullptr);
  ASSERT_EQ(AdCount(), 1u);
  EXPECT_EQ(LastAd()->UnitId(), "reward-android");
  EXPECT_EQ(LastAd()->Requests(), Requests{NPA}) << "the rewarded ad starts loading at once";
  ASSERT_EQ(sdk->Banners().size(), 1u);
  EXPECT_EQ(sdk->Banners()[0]->UnitId(), "banner-android");
  EXPECT_EQ(sdk->Banners()[0]->Size(), engine::AdSize::Banner());
  EXPECT_EQ(sdk->Banners()[0]->Position(), engine::AdPosition::Bottom);
  EXPECT_EQ(sdk->Banners()[0]->Shows(), 0) << "loaded, not shown";
}

TEST_F(AdsTest, WithNoBannerIdInitialisationCompletesWithTheRewardedAdOnly) {
  for (const char* id : {"", "   ", "\t\n"}) {
    SCOPED_TRACE(std::string("banner id '") + id + "'");
    engine::GameObject& g = engine::GameObject::Create("Other");
    auto& other = g.AddComponent<AdsManager>();
    other.rewardAdUnit = {"reward-android", ""};
    // The second id is filled in although the first is blank, so the test also shows that a blank
    // id is not replaced by its neighbour.
    other.bannerAdUnit = {id, "banner-ios"};
    other.Init(true);
    sdk->CompleteInitialization();
    Frames(1);
    EXPECT_TRUE(other.IsInitialized());
    EXPECT_NE(other.RewardAd(), nullptr);
    EXPECT_EQ(other.BannerAd(), nullptr);
  }
  // The list covers all three rounds, and the fixture's own manager adds nothing to it because its
  // Init is not called here.
  EXPECT_TRUE(sdk->Banners().empty());
}

TEST_F(AdsTest, EveryRequestAsksForNonPersonalisedAdsAfterInitTrueAndNoneAfterInitFalse) {
  for (bool att : {true, false}) {
    SCOPED_TRACE(att);
    // Both rounds share one SDK, whose lists keep growing. A unit id of its own per round lets the
    // loops below pick out that round's requests.
    const std::string reward = att ? "reward-att" : "reward-no-att";
    const std::string banner = att ? "banner-att" : "banner-no-att";
    engine::GameObject& g = engine::GameObject::Create("Other");
    auto& other = g.AddComponent<AdsManager>();
    other.rewardAdUnit = {reward, ""};
    other.bannerAdUnit = {banner, ""};
    other.Init(att);
    sdk->CompleteInitialization();
    Frames(1);
    // Every way a request is made: the first loads, a show with nothing loaded, a failed
    // load's retry, a banner shown again after Hide.
    other.RewardAd()->Show(nullptr, nullptr);
    // The show above found nothing loaded and started a second ad, so it is that second ad which
    // fails here.
    sdk->LastRewardedAd()->RaiseFailedToLoad();
    // One frame hands the failure over and six more make up the 0.2 s retry delay, which leaves
    // one to spare.
    Frames(8);
    other.BannerAd()->Hide();
    other.BannerAd()->Show();
    Requests made;
    for (const auto& ad : sdk->RewardedAds())
      if (ad->UnitId() == reward)
        for (const auto& r : ad->Requests()) made.push_back(r);
    for (const auto& b : sdk->Banners())
      if (b->UnitId() == banner)
        for (const auto& r : b->Requests()) made.push_back(r);
    // Five requests: three rewarded (first load, reload by the show, retry) and two for the banner
    // (first load, view made after Hide).
    EXPECT_EQ(made, Requests(5, att ? NPA : engine::AdRequest{}));
  }
}

TEST_F(AdsTest, ShowBeforeAnyLoadFailsOnceAtOnceAndStartsANewLoad) {
  InitAds();
  auto first = LastAd();
  ShowCounting();
  EXPECT_EQ(failed, 1) << "inside the call";
  EXPECT_EQ(finished, 0);
  EXPECT_EQ(engine::Time::TimeScale(), 1);
  EXPECT_EQ(first->Shows(), 0);
  ASSERT_EQ(AdCount(), 2u);
  EXPECT_EQ(LastAd()->Requests(), Requests{NPA});
  // Thirty frames are one second, time enough for a second callback or a late retry to show up.
  Frames(30);
  EXPECT_EQ(failed, 1);
  EXPECT_EQ(finished, 0);
}

TEST_F(AdsTest, ACloseAfterTheRewardFinishesOnceAndTheNextLoadStartsBeforeTheCallback) {
  InitAds();
  LoadAd();
  auto shown = LastAd();
  std::size_t adsWhenCalled = 0;
  engine::Time::SetTimeScale(0);
  // The callbacks capture by reference because `adsWhenCalled` is a local; it records how many ads
  // exist at the moment of the call.
  Reward().Show(
      [&] {
        ++finished;
        adsWhenCalled = AdCount();
        engine::Time::SetTimeScale(1);
      },
      [&] { ++failed; });
  EXPECT_EQ(shown->Shows(), 1);
  shown->RaiseUserEarnedReward();
  shown->RaiseClosed();
  EXPECT_EQ(finished, 0) << "outcomes reach the game in the frame loop";
  Frames(1);
  EXPECT_EQ(finished, 1);
  EXPECT_EQ(failed, 0);
  // Two means the shown ad and its replacement both existed already, so a callback may rely on the
  // next load being under way.
  EXPECT_EQ(adsWhenCalled, 2u);
  EXPECT_EQ(LastAd()->Requests(), Requests{NPA});
  // The flags still describe the ad that just ended, even though the next one is loading.
  EXPECT_TRUE(Reward().IsRewarded());
  EXPECT_TRUE(Reward().IsClosed());
  EXPECT_EQ(engine::Time::TimeScale(), 1);
  Frames(30);
  EXPECT_EQ(finished, 1);
}

TEST_F(AdsTest, AnEarlyCloseFailsOnceAndAStragglingRewardOfThatAdGrantsNothing) {
  InitAds();
  LoadAd();
  auto shown = LastAd();
  ShowCounting();
  // A close with no reward before it counts as a failure, which is what separates this case from
  // the finished one.
  shown->RaiseClosed();
  Frames(1);
  EXPECT_EQ(failed, 1);
  EXPECT_EQ(finished, 0);
  EXPECT_EQ(engine::Time::TimeScale(), 1);
  // The reward of the closed ad arrives late: it belongs to an ad that is gone.
  shown->RaiseUserEarnedReward();
  // With the late reward this forms the full sequence of a success, so a handler still attached to
  // the old ad would have granted it.
  shown->RaiseClosed();
  Frames(1);
  EXPECT_EQ(failed, 1);
  EXPECT_EQ(finished, 0);
  EXPECT_FALSE(Reward().IsRewarded());
}

TEST_F(AdsTest, TwoFailedLoadsInARowGiveTwoRetriesEach200MillisecondsAfterItsFailure) {
  InitAds();
  // Headless frames are 1/30 s, so a retry 0.2 s after a failure comes 6 frames after the frame
  // the failure was handed over in.
  for (int failure = 1; failure <= 2; ++failure) {
    SCOPED_TRACE(failure);
    // Inside the loop this count hides the fixture's `ads` pointer.
    const std::size_t ads = AdCount();
    LastAd()->RaiseFailedToLoad();
    Frames(1);
    const double failedAt = engine::Time::Realtime();
    EXPECT_FALSE(Reward().IsLoadedAds());
    // Five frames after `failedAt` are about 0.167 s, just short of the delay; the sixth reaches
    // 0.2 s.
    Frames(5);
    EXPECT_EQ(AdCount(), ads) << "no retry before 200 ms";
    Frames(1);
    ASSERT_EQ(AdCount(), ads + 1);
    EXPECT_NEAR(engine::Time::Realtime() - failedAt, 0.2, 1e-9);
    EXPECT_EQ(LastAd()->Requests(), Requests{NPA});
  }
  Frames(60);
  // The first load plus one retry for each of the two failures.
  EXPECT_EQ(AdCount(), 3u) << "a retry only follows a failure";
}

TEST_F(AdsTest, AFailedLoadsRetryLeavesALoadStartedMeanwhileAlone) {
  InitAds();
  LastAd()->RaiseFailedToLoad();
  Frames(1);
  Reward().Show(nullptr, nullptr);  // nothing loaded: fails and reloads at once
  ASSERT_EQ(AdCount(), 2u);
  // Ten frames run past the sixth, where the pending retry falls due. It has to notice that
  // another load has started and leave that ad in place.
  Frames(10);
  EXPECT_EQ(AdCount(), 2u);
  EXPECT_FALSE(LastAd()->Destroyed());
}

TEST_F(AdsTest, AnAdThatLoadedButFailsToShowFailsOnceRestoresTheTimeScaleAndReloads) {
  InitAds();
  LoadAd();
  auto shown = LastAd();
  ShowCounting();
  EXPECT_EQ(shown->Shows(), 1);
  // Show itself succeeded, so no callback has run yet and the game stands still until the SDK's
  // event is handed over.
  EXPECT_EQ(engine::Time::TimeScale(), 0);
  shown->RaiseFailedToShow();
  Frames(1);
  EXPECT_EQ(failed, 1);
  EXPECT_EQ(finished, 0);
  EXPECT_EQ(engine::Time::TimeScale(), 1) << "the game goes on";
  ASSERT_EQ(AdCount(), 2u);
  EXPECT_EQ(LastAd()->Requests(), Requests{NPA});
  // An SDK that also reports a close for it runs no callback a second time.
  shown->RaiseClosed();
  Frames(1);
  EXPECT_EQ(failed, 1);
}

TEST_F(AdsTest, AReloadReleasesTheOldAdSoItsLateEventsReachNothing) {
  InitAds();
  auto old = LastAd();
  // The old ad's load is still on its way to the main thread when the SDK's flag has turned
  // again (the ad expired), so a show finds nothing loaded and reloads.
  old->RaiseLoaded();
  // The loaded event is queued at this point while the ad itself says it is not loaded, and Show
  // goes by the latter.
  old->SetLoaded(false);
  Reward().Show(nullptr, nullptr);
  ASSERT_EQ(AdCount(), 2u);
  EXPECT_TRUE(old->Destroyed());
  EXPECT_FALSE(old->onAdLoaded.Attached());
  EXPECT_FALSE(old->onAdFailedToLoad.Attached());
  EXPECT_FALSE(old->onAdClosed.Attached());
  EXPECT_FALSE(old->onUserEarnedReward.Attached());
  EXPECT_FALSE(old->onAdFailedToShow.Attached());
  // This frame delivers the queued event of the old ad. Detaching cannot recall what is already
  // queued, so the delivery must also be ignored.
  Frames(1);
  EXPECT_FALSE(Reward().IsLoadedAds()) << "the old ad's load is not the new ad's";
  // Raised after the reload: detached, nothing is queued.
  old->RaiseFailedToLoad();
  // Longer than the retry delay of six frames, so a retry wrongly set off by the old ad would be
  // seen.
  Frames(10);
  EXPECT_EQ(AdCount(), 2u) << "no retry for a released ad";
  auto current = LastAd();
  EXPECT_FALSE(current->Destroyed());
  EXPECT_TRUE(current->onAdLoaded.Attached());
}

TEST_F(AdsTest, EventsRaisedOnAnotherThreadReachTheHandlersOnTheMainThreadBeforeThatFramesTasks) {
  SKIP_IN_BROWSER_BUILD("threads");
  InitAds();
  const std::thread::id mainThread = std::this_thread::get_id();
  std::thread::id calledOn;
  bool loadedSeenByTask = false;
  // A task resuming next frame looks at what the handlers changed.
  engine::Tasks::Run([](AdsReward& r, bool& seen) -> engine::Task {
    co_await engine::NextFrame();
    seen = r.IsLoadedAds();
  }(Reward(), loadedSeenByTask));
  // Joining before the frame runs ensures that the event is already queued when that frame begins.
  std::thread([&] { LastAd()->RaiseLoaded(); }).join();
  EXPECT_FALSE(Reward().IsLoadedAds());
  Frames(1);
  EXPECT_TRUE(loadedSeenByTask);

  engine::Time::SetTimeScale(0);
  Reward().Show([&] { calledOn = std::this_thread::get_id(); }, nullptr);
  auto shown = LastAd();
  std::thread sdkThread([&] {
    shown->RaiseUserEarnedReward();
    shown->RaiseClosed();
  });
  sdkThread.join();
  // A default-constructed id belongs to no thread, so equality means the callback has not run.
  EXPECT_EQ(calledOn, std::thread::id{});
  Frames(1);
  EXPECT_EQ(calledOn, mainThread);
}

TEST_F(AdsTest, ManyEventsRacingAReloadFromAnotherThreadRunEachCallbackAtMostOnce) {
  SKIP_IN_BROWSER_BUILD("threads");
  InitAds();
  LoadAd();
  auto shown = LastAd();
  ShowCounting();
  // The SDK's thread keeps reporting while the main thread handles what arrived.
  std::thread sdkThread([&] {
    // Every pass raises a complete success, so one ad offers up to 200 chances to run the callback
    // again.
    for (int i = 0; i < 200; ++i) {
      shown->RaiseUserEarnedReward();
      shown->RaiseClosed();
    }
  });
  for (int i = 0; i < 20; ++i) Frames(1);
  sdkThread.join();
  // The thread may have queued events after the last of the twenty frames; these frames deliver
  // them before the counts are read.
  Frames(2);
  // Just the sum is checked: the rule is one outcome per show, however the two threads interleave.
  EXPECT_EQ(finished + failed, 1);
  // The shown ad and one replacement, so the repeated closes set off a single reload.
  EXPECT_EQ(AdCount(), 2u);
}

TEST_F(AdsTest, HideThenShowMakesAndLoadsANewBannerView) {
  InitAds();
  AdsBanner& banner = *ads->BannerAd();
  banner.Show();
  auto first = sdk->Banners()[0];
  EXPECT_EQ(first->Shows(), 1);
  banner.Hide();
  EXPECT_TRUE(first->Destroyed());
  banner.Show();
  // Hide destroys the view instead of keeping it hidden, so showing again takes a new view and a
  // new request.
  ASSERT_EQ(sdk->Banners().size(), 2u);
  auto second = sdk->Banners()[1];
  EXPECT_EQ(second->Requests(), Requests{NPA});
  EXPECT_EQ(second->Shows(), 1);
  banner.Show();
  EXPECT_EQ(sdk->Banners().size(), 2u) << "a shown banner is not made again";
  EXPECT_EQ(second->Shows(), 2);
}

// Uses the plain engine fixture because AdsTest would add the fake SDK, whose absence is the point
// here.
class AdsWithoutSdkTest : public EngineFixture {};

TEST_F(AdsWithoutSdkTest, InitLogsOneErrorAndTheManagerStaysOffSoTheAdButtonCanFailAtOnce) {
  engine.AddSystem(std::make_unique<engine::MainThreadQueue>());
  auto& ads = engine::GameObject::Create("AdsManager").AddComponent<AdsManager>();
  ads.rewardAdUnit = {"reward", ""};
  ads.Init(true);
  Frames(10);
  EXPECT_EQ(log.Texts(engine::LogLevel::Error),
            std::vector<std::string>{"AdsManager: ads stay off: the engine has no advertising SDK."});
  EXPECT_FALSE(ads.IsInitialized());
  EXPECT_EQ(ads.RewardAd(), nullptr);
  EXPECT_EQ(ads.BannerAd(), nullptr);
}

TEST_F(AdsTest, ACompletionAfterTheManagerIsGoneDoesNothing) {
  ads->Init(true);
  engine::Destroy(*object);
  // Lets the destruction take effect, so that the completion arrives with no manager left to
  // receive it.
  Frames(1);
  sdk->CompleteInitialization();
  Frames(1);
  EXPECT_TRUE(log.Texts(engine::LogLevel::Error).empty());
  EXPECT_TRUE(sdk->RewardedAds().empty());
}

TEST_F(AdsTest, DestroyingTheManagerReleasesItsAdAndBanner) {
  InitAds();
  // The test's own shared pointers keep both fakes alive, so their state can still be read after
  // the manager has let go of them.
  auto ad = LastAd();
  auto banner = sdk->Banners()[0];
  engine::Destroy(*object);
  Frames(1);
  EXPECT_TRUE(ad->Destroyed());
  EXPECT_FALSE(ad->onAdClosed.Attached());
  EXPECT_TRUE(banner->Destroyed());
}
