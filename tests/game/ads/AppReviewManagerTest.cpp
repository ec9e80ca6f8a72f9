// The review flow: the caller hears back only after both steps succeed, in the frame the
// launch is seen to end; every failure is silent.
#include "game/ads/AppReviewManager.h"

#include <optional>

#include "engine/platform/desktop/DesktopReviewService.h"
#include "engine/platform/null/FakeReviewService.h"
#include "tests/game/GameFixture.h"

using engine::ReviewErrorCode;

namespace {

// Boots the whole game scene because the review flow runs on the scene manager and ends with it.
class AppReviewManagerTest : public GameFixture {
 protected:
  AppReviewManagerTest() {
    Boot(false);
    Frames(2);
    // Drops whatever booting logged, so that the checks for an empty log speak of the review flow
    // alone.
    log.Clear();
  }

  // Added on request and not in the constructor, because one case needs an engine without a review
  // service. With no answers set, a call stays pending until the test completes it.
  engine::FakeReviewService& AddService() {
    auto& fake = engine.AddSystem(std::make_unique<engine::FakeReviewService>());
    fake.requestAnswer = std::nullopt;  // each test answers by hand
    fake.launchAnswer = std::nullopt;
    return fake;
  }

  /// Asks for a review; the callback counts its calls and notes the frame of the last one.
  void Request() {
    Kestrel::AppReviewManager::Instance().RequestReviewInApp([this] {
      ++finished;
      // Comparing this with the frame count right after a frame shows whether the callback ran in
      // that very frame.
      finishedInFrame = engine.FrameCount();
    });
  }

  int finished = 0;
  std::uint64_t finishedInFrame = 0;
};

}  // namespace

TEST_F(AppReviewManagerTest, BothStepsSucceedingCallBackOnceInTheFrameTheLaunchIsSeenToEnd) {
  auto& fake = AddService();
  Request();
  // The request starts inside the call; the launch waits for it.
  ASSERT_EQ(fake.RequestCount(), 1);
  EXPECT_EQ(fake.LaunchCount(), 0);
  // The launch must wait for the request's answer, however many frames pass.
  Frames(3);
  EXPECT_EQ(fake.LaunchCount(), 0);

  // Calls are numbered in the order they were made: 0 is the request, and the launch that follows
  // becomes 1.
  fake.Complete(0, ReviewErrorCode::NoError);
  Frames();
  ASSERT_EQ(fake.LaunchCount(), 1);
  EXPECT_EQ(fake.Calls().at(1).info, fake.Calls().at(0).info);  // launched with the request's info
  Frames(3);
  EXPECT_EQ(finished, 0);

  fake.Complete(1, ReviewErrorCode::NoError);
  Frames();
  EXPECT_EQ(finished, 1);
  EXPECT_EQ(finishedInFrame, engine.FrameCount());
  Frames(30);
  EXPECT_EQ(finished, 1);
  EXPECT_EQ(fake.Calls().size(), 2u);
  EXPECT_TRUE(log.Entries().empty());
}

// One way for the flow to break off. `launches` is the number of launches expected: 0 if it stops
// at or before the request, 1 if the launch itself fails.
struct FailingStep {
  const char* name;
  bool service;
  ReviewErrorCode request, launch;
  int launches;
};

class AppReviewManagerFailureTest : public AppReviewManagerTest,
                                    public ::testing::WithParamInterface<FailingStep> {};

TEST_P(AppReviewManagerFailureTest, AFailingStepEndsTheFlowSilentlyWithoutTheCallback) {
  const FailingStep& c = GetParam();
  engine::FakeReviewService* fake = nullptr;
  if (c.service) {
    // Answers set beforehand replace completion by hand, so each step ends without further help
    // from the test.
    fake = &AddService();
    fake->requestAnswer = c.request;
    fake->launchAnswer = c.launch;
  }
  Request();  // returns at once
  // Two seconds of frames, so a late callback or log entry would be caught.
  Frames(60);
  EXPECT_EQ(finished, 0);
  if (fake) {
    EXPECT_EQ(fake->RequestCount(), 1);
    EXPECT_EQ(fake->LaunchCount(), c.launches);
  }
  EXPECT_TRUE(log.Entries().empty());
}

INSTANTIATE_TEST_SUITE_P(
    Steps, AppReviewManagerFailureTest,
    ::testing::Values(
        FailingStep{"NoReviewService", false, ReviewErrorCode::NoError, ReviewErrorCode::NoError, 0},
        FailingStep{"ServiceUnavailable", true, ReviewErrorCode::ServiceUnavailable, ReviewErrorCode::NoError,
                    0},
        FailingStep{"RequestFails", true, ReviewErrorCode::RequestFailed, ReviewErrorCode::NoError, 0},
        FailingStep{"LaunchFails", true, ReviewErrorCode::NoError, ReviewErrorCode::LaunchFailed, 1}),
    [](const auto& info) { return std::string(info.param.name); });

// Three overlapping flows each make their own request and launch. Two callbacks are counted
// because the first flow was given none.
TEST_F(AppReviewManagerTest, NoCallbackIsAllowedAndEachRequestIsItsOwnFlow) {
  auto& fake = AddService();
  fake.requestAnswer = ReviewErrorCode::NoError;
  fake.launchAnswer = ReviewErrorCode::NoError;
  Kestrel::AppReviewManager::Instance().RequestReviewInApp(nullptr);
  Request();
  Request();
  EXPECT_EQ(fake.RequestCount(), 3);
  Frames(5);
  EXPECT_EQ(fake.LaunchCount(), 3);
  EXPECT_EQ(finished, 2);
}

TEST_F(AppReviewManagerTest, TheFlowEndsWithTheSceneManagerItRunsOn) {
  auto& fake = AddService();
  Request();
  ASSERT_EQ(fake.RequestCount(), 1);
  // The request is still pending at this point. Its later success must not lead to a launch, as
  // the flow that would start one is gone.
  engine::Destroy(Manager().GetGameObject());
  Frames();
  fake.Complete(0, ReviewErrorCode::NoError);
  Frames(5);
  EXPECT_EQ(fake.LaunchCount(), 0);
  EXPECT_EQ(finished, 0);
}

// With the desktop simulation: the card shows, closes itself, and then the caller hears back.
TEST_F(AppReviewManagerTest, OnTheDesktopTheCallbackFollowsTheCardClosing) {
  auto& desktop = engine.AddSystem(std::make_unique<engine::DesktopReviewService>());
  Request();
  Frames(2);
  ASSERT_TRUE(desktop.Overlay());
  const double shownAt = engine::Time::Realtime();
  // The limit of 10 seconds turns a card that does not close into a failed check instead of an
  // endless loop.
  while (desktop.Overlay() && engine::Time::Realtime() - shownAt < 10) {
    EXPECT_EQ(finished, 0);
    Frames();
  }
  EXPECT_EQ(finished, 1);
  // The start time is read after two frames and the end is seen at a frame boundary, hence a
  // tolerance of three frames, or 0.1 s.
  EXPECT_NEAR(engine::Time::Realtime() - shownAt, engine::ReviewOverlay::SHOW_SECONDS, 3.0 / 30);
}
