// The simulated advertising network: its delays on the real-time clock, its modes, and its
// overlay and banner drawn with the UI toolkit, run headless on the fixed clock.
#include "engine/platform/sim/SimulatedAdSdk.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/MainThreadQueue.h"
#include "engine/core/Scene.h"
#include "engine/platform/sim/SimBannerView.h"
#include "engine/platform/sim/SimRewardedAd.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"
#include "tests/engine/ui/UiFixture.h"
#include "tests/support/AllocationCounter.h"

using engine::AdSimMode;

namespace {

/// What a rewarded ad raised, by frame number.
struct Journal {
  std::vector<std::string> lines;
  void Add(const std::string& what) {
    lines.push_back(std::to_string(engine::Time::FrameCount()) + " " + what);
  }
};

class SimulatedAdSdkTest : public UiFixture {
 protected:
  void Start(AdSimMode mode) {
    sdk = &engine.AddSystem(
        std::make_unique<engine::SimulatedAdSdk>(engine::SimulatedAdSdkSettings{.mode = mode}));
  }

  std::shared_ptr<engine::RewardedAd> NewAd() {
    auto ad = sdk->CreateRewardedAd("unit");
    ad->onAdLoaded.Attach([this] { journal.Add("loaded"); });
    ad->onAdFailedToLoad.Attach(
        [this](const engine::AdError& e) { journal.Add("failed to load: " + e.message); });
    ad->onUserEarnedReward.Attach([this](const engine::AdReward&) { journal.Add("reward"); });
    ad->onAdClosed.Attach([this] { journal.Add("closed"); });
    ad->onAdFailedToShow.Attach([this](const engine::AdError&) { journal.Add("failed to show"); });
    return ad;
  }

  /// Frames until `done` holds, at most `limit`; the frame count it took, or nullopt.
  template <class F>
  std::optional<int> FramesUntil(F done, int limit = 400) {
    for (int i = 1; i <= limit; ++i) {
      Frames(1);
      if (done()) return i;
    }
    return std::nullopt;
  }

  static engine::GameObject* Find(const char* name) { return engine::SceneManager::FindActiveObject(name); }
  static std::string Countdown() {
    engine::GameObject* g = Find(engine::SimRewardedAd::COUNTDOWN_NAME);
    return g ? g->GetComponent<engine::Text>()->text() : "(none)";
  }
  /// The centre of an object's graphic on the screen.
  static engine::Vec2 CentreOf(const char* name) {
    engine::ScreenQuad q{};
    EXPECT_TRUE(Find(name)->GetComponent<engine::Graphic>()->GetScreenQuad(q));
    return {(q[0].x + q[2].x) / 2, (q[0].y + q[2].y) / 2};
  }
  void Tap(engine::Vec2 at) {
    Down(at.x, at.y);
    Up(at.x, at.y);
  }

  engine::SimulatedAdSdk* sdk = nullptr;
  Journal journal;
};

}  // namespace

TEST(AdSimModeTest, EveryModeNameParsesAndNothingElse) {
  EXPECT_EQ(engine::ParseAdSimMode("fill"), AdSimMode::Fill);
  EXPECT_EQ(engine::ParseAdSimMode("nofill"), AdSimMode::NoFill);
  EXPECT_EQ(engine::ParseAdSimMode("fail"), AdSimMode::Fail);
  EXPECT_EQ(engine::ParseAdSimMode("never"), AdSimMode::Never);
  for (const char* bad : {"", "Fill", "no-fill", "fill "})
    EXPECT_EQ(engine::ParseAdSimMode(bad), std::nullopt) << bad;
}

// Headless frames are 1/30 s: the 0.2 s start-up is 6 frames, the 1 s load 30 frames; a
// failed show is reported at the next frame.
struct ModeCase {
  AdSimMode mode;
  bool initializes;
  std::vector<std::string> journal;  // frames counted from the start of the run
  bool overlayShown;
};

class SimulatedAdSdkModeTest : public SimulatedAdSdkTest, public ::testing::WithParamInterface<ModeCase> {};

TEST_P(SimulatedAdSdkModeTest, AnswersAfterItsDelaysOnTheFixedClock) {
  const ModeCase& c = GetParam();
  Start(c.mode);
  bool initialized = false;
  sdk->Initialize([&] { initialized = true; });
  std::optional<int> initFrames = FramesUntil([&] { return initialized; });
  if (!c.initializes) {
    EXPECT_EQ(initFrames, std::nullopt);
    return;
  }
  EXPECT_EQ(initFrames, 6);
  auto ad = NewAd();
  ad->Load({});
  EXPECT_EQ(FramesUntil([&] { return !journal.lines.empty(); }), 30);
  EXPECT_EQ(ad->IsLoaded(), c.mode != AdSimMode::NoFill);
  ad->Show();
  Frames(1);
  EXPECT_EQ(journal.lines, c.journal);
  EXPECT_EQ(Find(engine::SimRewardedAd::OVERLAY_NAME) != nullptr, c.overlayShown);
  EXPECT_FALSE(ad->IsLoaded()) << "an ad shows once";
}

INSTANTIATE_TEST_SUITE_P(
    Modes, SimulatedAdSdkModeTest,
    ::testing::Values(
        ModeCase{AdSimMode::Fill, true, {"36 loaded"}, true},
        ModeCase{AdSimMode::NoFill, true, {"36 failed to load: No fill.", "37 failed to show"}, false},
        ModeCase{AdSimMode::Fail, true, {"36 loaded", "37 failed to show"}, false},
        ModeCase{AdSimMode::Never, false, {}, false}));

TEST_F(SimulatedAdSdkTest, AWatchedAdCountsDownOnRealTimeGrantsTheRewardThenClosesOnTheButton) {
  Start(AdSimMode::Fill);
  // The game stands still while an ad is up: nothing of the ad may run on scaled time.
  engine::Time::SetTimeScale(0);
  auto ad = NewAd();
  ad->Load({});
  Frames(30);
  journal.lines.clear();
  ad->Show();
  ASSERT_NE(Find(engine::SimRewardedAd::OVERLAY_NAME), nullptr) << "the overlay is up inside Show";
  EXPECT_EQ(Countdown(), "Reward in 5 s");
  Frames(30);
  EXPECT_EQ(Countdown(), "Reward in 4 s");
  Frames(119);
  EXPECT_EQ(Countdown(), "Reward in 1 s");
  EXPECT_TRUE(journal.lines.empty());
  Frames(1);  // 150 frames: 5 s watched
  EXPECT_EQ(journal.lines, (std::vector<std::string>{"180 reward"}));
  EXPECT_EQ(Countdown(), "Reward granted");

  // The close button sits at the top right, where a replayed tap can find it.
  engine::Vec2 close = CentreOf(engine::SimRewardedAd::CLOSE_NAME);
  EXPECT_NEAR(close.x, 441, 0.5f);
  EXPECT_NEAR(close.y, 901, 0.5f);
  Tap(close);
  EXPECT_EQ(journal.lines, (std::vector<std::string>{"180 reward", "182 closed"}));
  Frames(1);
  EXPECT_EQ(Find(engine::SimRewardedAd::OVERLAY_NAME), nullptr);
}

TEST_F(SimulatedAdSdkTest, AnAdShownWhileTheEngineIsSuspendedStandsStillWithItsCountdownOnScreen) {
  Start(AdSimMode::Fill);
  auto ad = NewAd();
  ad->Load({});
  Frames(30);
  journal.lines.clear();
  ad->Show();
  Frames(60);
  EXPECT_EQ(Countdown(), "Reward in 3 s");
  // The player leaves for a while: the ad waits for them, drawn as it stands.
  engine.Suspend();
  for (int i = 0; i < 600; ++i) engine.Frame();
  EXPECT_EQ(Countdown(), "Reward in 3 s");
  EXPECT_NE(Find(engine::SimRewardedAd::OVERLAY_NAME), nullptr);
  EXPECT_TRUE(journal.lines.empty());
  engine.Resume();
  // The reward comes after 5 s of the ad watched, the frames away not counted.
  Frames(89);
  EXPECT_TRUE(journal.lines.empty());
  Frames(1);
  EXPECT_EQ(journal.lines, (std::vector<std::string>{"180 reward"}));
}

TEST_F(SimulatedAdSdkTest, AnEarlyCloseEndsTheAdWithoutTheReward) {
  Start(AdSimMode::Fill);
  auto ad = NewAd();
  ad->Load({});
  Frames(30);
  journal.lines.clear();
  ad->Show();
  Frames(60);
  Tap(CentreOf(engine::SimRewardedAd::CLOSE_NAME));
  Frames(200);
  EXPECT_EQ(journal.lines, (std::vector<std::string>{"92 closed"}));
}

TEST_F(SimulatedAdSdkTest, TheOverlayTakesEveryPointerAboveTheGamesTopmostView) {
  Start(AdSimMode::Fill);
  // A full-screen target as high as the game's views go.
  engine::GameObject& game = MakeCanvas("GameView", 30000);
  Target(game, "GameButton", 0, 0, 540, 960);
  auto ad = NewAd();
  ad->Load({});
  Frames(30);
  ad->Show();
  Tap({270, 480});
  EXPECT_TRUE(events.empty()) << events.front();
  EXPECT_EQ(HitName(270, 480), "AdCreative");
  EXPECT_EQ(HitName(20, 20), "AdBackdrop");
  Tap(CentreOf(engine::SimRewardedAd::CLOSE_NAME));
  EXPECT_TRUE(events.empty());
  Frames(1);
  Tap({270, 480});
  EXPECT_EQ(events, (std::vector<std::string>{"GameButton down 0", "GameButton up 0", "GameButton click 0"}));
}

TEST_F(SimulatedAdSdkTest, DestroyingAShownAdTakesTheOverlayDownAndRaisesNothingMore) {
  Start(AdSimMode::Fill);
  auto ad = NewAd();
  ad->Load({});
  Frames(30);
  journal.lines.clear();
  ad->Show();
  Frames(10);
  ad->Destroy();
  Frames(200);
  EXPECT_EQ(Find(engine::SimRewardedAd::OVERLAY_NAME), nullptr);
  EXPECT_TRUE(journal.lines.empty());
}

TEST_F(SimulatedAdSdkTest, ABannerShowsAsAStripAtTheBottomOnceLoadedAndGoesWhenDestroyed) {
  Start(AdSimMode::Fill);
  auto banner = sdk->CreateBannerView("banner", engine::AdSize::Banner(), engine::AdPosition::Bottom);
  auto* sim = static_cast<engine::SimBannerView*>(banner.get());
  banner->Load({});
  Frames(10);
  banner->Show();  // before it has loaded: it shows when it has
  EXPECT_EQ(FramesUntil([&] { return sim->IsVisible(); }), 20);
  engine::ScreenQuad q{};
  ASSERT_TRUE(Find("AdBannerStrip")->GetComponent<engine::Graphic>()->GetScreenQuad(q));
  EXPECT_NEAR(q[0].x, 0, 0.5f);
  EXPECT_NEAR(q[0].y, 0, 0.5f);
  EXPECT_NEAR(q[2].x, 540, 0.5f);
  EXPECT_NEAR(q[2].y, 75, 0.5f) << "50 dp high";
  EXPECT_EQ(Find(engine::SimBannerView::STRIP_NAME)->GetComponent<engine::Canvas>()->sortingOrder,
            engine::SimulatedAdSdk::BANNER_SORT_ORDER);
  banner->Destroy();
  Frames(1);
  EXPECT_FALSE(sim->IsVisible());
  EXPECT_EQ(Find(engine::SimBannerView::STRIP_NAME), nullptr);
}

TEST_F(SimulatedAdSdkTest, ABannerThatCannotBeFilledShowsNothing) {
  Start(AdSimMode::NoFill);
  auto banner = sdk->CreateBannerView("banner", engine::AdSize::Banner(), engine::AdPosition::Bottom);
  banner->Load({});
  banner->Show();
  Frames(100);
  EXPECT_EQ(Find(engine::SimBannerView::STRIP_NAME), nullptr);
}

TEST_F(SimulatedAdSdkTest, SteadyFramesOfTheNetworkAndTheQueueAllocateNothing) {
  engine.AddSystem(std::make_unique<engine::MainThreadQueue>());
  Start(AdSimMode::Fill);
  auto ad = NewAd();
  ad->Load({});
  auto banner = sdk->CreateBannerView("banner", engine::AdSize::Banner(), engine::AdPosition::Bottom);
  banner->Load({});
  banner->Show();
  Frames(31);  // both loaded, the banner up
  ad->Show();
  Frames(2);
  // Between two steps of the countdown, with the ad and the banner up.
  EXPECT_EQ(support::AllocationsDuring([&] { Frames(20); }), 0);
}
