// The shipped ads manager over the simulated network, each mode run headless on the fixed clock,
// with a show handled the way the game scene does: the game stands still until the outcome.
#include <gtest/gtest.h>

#include <memory>
#include <optional>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/platform/sim/SimRewardedAd.h"
#include "engine/platform/sim/SimulatedAdSdk.h"
#include "engine/setup/EngineSetup.h"
#include "engine/ui/EventSystem.h"
#include "game/ads/AdsManager.h"
#include "tests/support/ContentHarness.h"

namespace {

using engine::AdSimMode;

enum class Outcome { None, Finished, Failed };

class AdsContentTest : public ::testing::TestWithParam<AdSimMode> {
 protected:
  AdsContentTest()
      : harness({.services = {engine::EngineSetup::Service<engine::SimulatedAdSdk>(
                     engine::SimulatedAdSdkSettings{.mode = GetParam()})}}),
        engine(harness.Engine()),
        events(engine.GetSystem<engine::EventSystem>()) {
    engine::Time::SetTargetFrameRate(30);
    harness.Boot();
  }

  template <class F>
  std::optional<int> FramesUntil(F done, int limit) {
    for (int i = 1; i <= limit; ++i) {
      engine.Frame();
      if (done()) return i;
    }
    return std::nullopt;
  }

  /// The game scene's ad button: stand still, show, go on whichever way it ends.
  void ShowAds() {
    engine::Time::SetTimeScale(0);
    auto done = [this](Outcome o) {
      return [this, o] {
        ++outcomes;
        outcome = o;
        engine::Time::SetTimeScale(1);
      };
    };
    if (AdsReward* ad = AdsManager::Instance()->RewardAd()) {
      ad->Show(done(Outcome::Finished), done(Outcome::Failed));
    } else {
      done(Outcome::Failed)();
    }
  }

  void TapClose() {
    // Where the network's close button sits on the 540 x 960 screen.
    events->Submit({engine::PointerEvent::Type::Down, 0, {441, 901}});
    engine.Frame();
    events->Submit({engine::PointerEvent::Type::Up, 0, {441, 901}});
    engine.Frame();
  }

  static bool OverlayUp() {
    return engine::SceneManager::FindActiveObject(engine::SimRewardedAd::OVERLAY_NAME) != nullptr;
  }

  engine::CaptureLogSink log;
  support::ContentHarness harness;
  engine::Engine& engine;
  engine::EventSystem* events;
  Outcome outcome = Outcome::None;
  int outcomes = 0;
};

}  // namespace

TEST_P(AdsContentTest, TheAdButtonsOutcomeAlwaysComesAndTheGameGoesOn) {
  AdsManager& ads = *AdsManager::Instance();
  ads.Init(ads.IsAuthorizedATT());
  const std::optional<int> initFrames = FramesUntil([&] { return ads.IsInitialized(); }, 300);
  if (GetParam() == AdSimMode::Never) {
    EXPECT_EQ(initFrames, std::nullopt);
    // The boot goes on after its time-out; the ad button then fails at once.
    ShowAds();
    EXPECT_EQ(outcome, Outcome::Failed);
    EXPECT_EQ(engine::Time::TimeScale(), 1);
    return;
  }
  // 0.2 s, and one frame to hand the completion to the main thread.
  EXPECT_EQ(initFrames, 7);
  ASSERT_NE(ads.RewardAd(), nullptr);
  EXPECT_NE(ads.BannerAd(), nullptr) << "the shipped banner has a unit id";
  // 1 s to load, and one frame to hand the answer over.
  engine.RunFrames(31);
  EXPECT_EQ(ads.RewardAd()->IsLoadedAds(), GetParam() != AdSimMode::NoFill);

  ShowAds();
  switch (GetParam()) {
    case AdSimMode::Fill: {
      ASSERT_TRUE(OverlayUp());
      const double shownAt = engine::Time::Realtime();
      const double gameTime = engine::Time::TimeSinceStart();
      engine.RunFrames(150);  // watched to the end
      EXPECT_EQ(outcome, Outcome::None) << "the ad waits for its close";
      EXPECT_EQ(engine::Time::TimeSinceStart(), gameTime) << "the game stood still";
      TapClose();
      EXPECT_EQ(outcome, Outcome::None) << "the close is handed over at the next frame";
      engine.Frame();
      EXPECT_NEAR(engine::Time::Realtime() - shownAt, 5.0 + 3.0 / 30, 1e-9);
      EXPECT_EQ(outcome, Outcome::Finished);
      EXPECT_FALSE(OverlayUp());
      // The next ad is on its way.
      engine.RunFrames(31);
      EXPECT_TRUE(ads.RewardAd()->IsLoaded());
      break;
    }
    case AdSimMode::NoFill:
      EXPECT_EQ(outcome, Outcome::Failed) << "nothing loaded: at once";
      break;
    case AdSimMode::Fail:
      EXPECT_FALSE(OverlayUp());
      EXPECT_EQ(outcome, Outcome::None);
      // Reported at the network's next frame, handed over the frame after.
      engine.RunFrames(2);
      EXPECT_EQ(outcome, Outcome::Failed);
      break;
    case AdSimMode::Never:
      break;
  }
  EXPECT_EQ(outcomes, 1);
  EXPECT_EQ(engine::Time::TimeScale(), 1);
  engine.RunFrames(60);
  EXPECT_EQ(outcomes, 1);
  EXPECT_TRUE(log.Texts(engine::LogLevel::Error).empty()) << log.Texts(engine::LogLevel::Error).front();
}

INSTANTIATE_TEST_SUITE_P(Modes, AdsContentTest,
                         ::testing::Values(AdSimMode::Fill, AdSimMode::NoFill, AdSimMode::Fail,
                                           AdSimMode::Never),
                         [](const auto& info) {
                           switch (info.param) {
                             case AdSimMode::Fill:
                               return "Fill";
                             case AdSimMode::NoFill:
                               return "NoFill";
                             case AdSimMode::Fail:
                               return "Fail";
                             case AdSimMode::Never:
                               return "Never";
                           }
                           return "Unknown";
                         });
