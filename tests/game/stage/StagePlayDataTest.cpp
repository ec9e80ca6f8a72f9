// The play state of an attempt: launch limit, clear test, launch interval, counters.
#include "game/stage/StagePlayData.h"

#include <gtest/gtest.h>

#include <vector>

using Master::MasterStage;

namespace {

// Builds a record in which only the launch limit and the three targets vary; the other arguments
// stay the same for every test.
std::shared_ptr<MasterStage> Record(int totalBall, int red, int green, int blue) {
  return std::make_shared<MasterStage>(1, -1, 0.0f, 0, totalBall, 1, red, green, blue, engine::Vec3{},
                                       engine::Vec3{}, engine::Vec3{});
}

// Assignment goes through the observable counters, so subscribers hear of the values that change.
void Set(StagePlayData& data, int r, int g, int b) {
  data.redProgress = r;
  data.greenProgress = g;
  data.blueProgress = b;
}

// The callback holds this, so a Recorder must keep its address for as long as it is subscribed.
struct Recorder {
  std::vector<int> values;
  engine::Disposable Listen(engine::ObservableInt& counter) {
    return counter.Subscribe([this](int v) { values.push_back(v); });
  }
};

}  // namespace

TEST(StagePlayDataTest, NewObjectHoldsZeroEverywhereAndItsResetTellsNobody) {
  StagePlayData data;
  EXPECT_EQ(data.masterStageId, 0);
  EXPECT_EQ(data.masterStage, nullptr);
  EXPECT_FALSE(data.gameView.IsSet());
  EXPECT_FALSE(data.operateView.IsSet());
  EXPECT_FALSE(data.OnPushAd);

  // The vector gets its full size before anyone listens; growing it later could move the recorders
  // away from their callbacks.
  std::vector<Recorder> recorders(4);
  engine::ObservableInt* counters[] = {&data.launchBallNum, &data.redProgress, &data.greenProgress,
                                       &data.blueProgress};
  std::vector<engine::Disposable> subscriptions;
  for (int i = 0; i < 4; ++i) subscriptions.push_back(recorders[i].Listen(*counters[i]));
  data.Reset();
  for (const Recorder& r : recorders)
    EXPECT_EQ(r.values, std::vector<int>{0});  // the subscribe delivery only
}

TEST(StagePlayDataTest, ResetPutsEveryCounterBackToZeroInOrder) {
  StagePlayData data;
  data.launchBallNum = 4;
  Set(data, 2, 0, 1);
  std::vector<std::string> order;
  std::vector<engine::Disposable> subscriptions;
  for (auto [name, counter] :
       {std::pair{"launch", &data.launchBallNum}, std::pair{"red", &data.redProgress},
        std::pair{"green", &data.greenProgress}, std::pair{"blue", &data.blueProgress}}) {
    // The name is copied into the lambda because the callback runs again in Reset, after the loop
    // variable is gone. Only zeros are noted, which hides the subscribe deliveries of 4, 2 and 1
    // from launch, red and blue.
    subscriptions.push_back(counter->Subscribe([&order, name = std::string(name)](int v) {
      if (v == 0) order.push_back(name);
    }));
  }
  order.clear();  // drop the green counter's subscribe delivery of 0
  data.Reset();
  EXPECT_EQ(order, (std::vector<std::string>{"launch", "red", "blue"}));  // green held 0 already
  EXPECT_EQ(data.launchBallNum.Value() + data.redProgress + data.greenProgress + data.blueProgress, 0);
}

// A total of -1 sets no limit; otherwise a launch is allowed while launched is below total. With a
// total of 3, the third ball may go (2 launched) and a fourth may not. A total of 0 allows none.
TEST(StagePlayDataTest, CanLaunchFollowsTheTotal) {
  struct Case {
    int total;
    int launched;
    bool expected;
  };
  const Case cases[] = {{-1, 0, true}, {-1, 1000, true}, {3, 0, true},  {3, 1, true},
                        {3, 2, true},  {3, 3, false},    {3, 4, false}, {0, 0, false}};
  for (const Case& c : cases) {
    StagePlayData data;
    data.masterStage = Record(c.total, 1, 0, 0);
    data.launchBallNum = c.launched;
    EXPECT_EQ(data.CanLaunch(), c.expected) << "total " << c.total << ", launched " << c.launched;
  }
}

// Each counter must reach its own target, and a surplus elsewhere does not help: targets 2/1/0
// with 5/0/3 fail on green. Targets of 0 or below count as met.
TEST(StagePlayDataTest, IsClearWhenEveryGoalReachedItsTarget) {
  struct Case {
    int R, G, B, r, g, b;
    bool expected;
  };
  const Case cases[] = {
      {2, 0, 0, 2, 0, 0, true},  {2, 1, 0, 5, 0, 3, false}, {2, 1, 0, 5, 1, 0, true},
      {2, 0, 0, 1, 0, 0, false}, {3, 3, 3, 3, 3, 2, false}, {1, -1, 0, 1, 0, 0, true},
  };
  for (const Case& c : cases) {
    StagePlayData data;
    data.masterStage = Record(-1, c.R, c.G, c.B);
    Set(data, c.r, c.g, c.b);
    EXPECT_EQ(data.IsClear(), c.expected)
        << c.R << "/" << c.G << "/" << c.B << " with " << c.r << "/" << c.g << "/" << c.b;
  }
}

struct IntervalCase {
  int R, G, B, r, g, b;
  float expected;
};

void ExpectIntervals(std::initializer_list<IntervalCase> cases) {
  for (const IntervalCase& c : cases) {
    StagePlayData data;
    data.masterStage = Record(-1, c.R, c.G, c.B);
    Set(data, c.r, c.g, c.b);
    // Decimal values; the float rule lands within a few ulps of 0.04 (0.040000021).
    EXPECT_NEAR(data.GetInterval(), c.expected, 1e-6f)
        << c.R << "/" << c.G << "/" << c.B << " with " << c.r << "/" << c.g << "/" << c.b;
  }
}

// The interval is 1 - 0.96 * mean fill, where a goal's fill is count / target, capped at 1, and
// goals without a target are left out of the mean. For 10/10/0 with 5/0/0 the fills are 0.5 and 0,
// the mean is 0.25 and the interval 0.76. Full goals give 0.04, so the interval does not shrink to
// 0.
TEST(StagePlayDataTest, IntervalShrinksWithTheMeanFillOfTheCountedGoals) {
  ExpectIntervals({
      {10, 10, 0, 5, 0, 0, 0.76f},
      {4, 4, 4, 0, 0, 0, 1.0f},
      {4, 4, 4, 2, 2, 2, 0.52f},
      {4, 4, 4, 8, 8, 8, 0.04f},
      {4, 0, 4, 4, 0, 0, 0.52f},
      {10, 5, 5, 10, 0, 0, 0.68f},
      {3, 0, 0, 3, 0, 0, 0.04f},
  });
}

TEST(StagePlayDataTest, IntervalIsComputedInFloatsInTheGivenOrder) {
  // 1/1/3 with 1/1/2: (0.32 + 0.32) + 0.32 * (2/3) in 32-bit floats. Adding green and blue
  // first, working in doubles, or taking 0.96 times the mean each gives another last bit.
  StagePlayData data;
  data.masterStage = Record(-1, 1, 1, 3);
  Set(data, 1, 1, 2);
  // An exact comparison is needed here: the 1e-6 tolerance of ExpectIntervals would let a
  // reordered sum pass.
  EXPECT_EQ(data.GetInterval(), 0.146666646f);
  Set(data, 0, 0, 0);
  EXPECT_EQ(data.GetInterval(), 1.0f);
}

// A goal with a target of 0 or below drops out of both the sum and the divisor: 0/4/4 with 0/2/2
// averages 0.5 over two goals and gives 0.52. When no goal is left there is nothing to divide by,
// and the result is 1.
TEST(StagePlayDataTest, IntervalWithRedTargetBelowOneCountsOnlyTheGoalsWithTargets) {
  ExpectIntervals({
      {0, 4, 4, 0, 2, 2, 0.52f},   // as if red were not there
      {0, 4, 4, 9, 0, 0, 1.0f},    // red balls do not count
      {-2, 4, 0, 0, 4, 0, 0.04f},  // a negative target as well
      {0, 0, 3, 0, 0, 3, 0.04f},
      {0, 10, 0, 0, 5, 0, 0.52f},
      {0, 0, 0, 0, 0, 0, 1.0f},  // no goal at all: 1 second
      {-1, -1, -1, 3, 3, 3, 1.0f},
  });
}

TEST(StagePlayDataTest, AddsTellTheirCounterSubscribersAtOnce) {
  StagePlayData data;
  Recorder red, green, blue;
  auto a = red.Listen(data.redProgress), b = green.Listen(data.greenProgress),
       c = blue.Listen(data.blueProgress);
  data.AddRed();
  data.AddRed();
  data.AddBlue();
  data.AddGreen();
  EXPECT_EQ(red.values, (std::vector<int>{0, 1, 2}));
  EXPECT_EQ(green.values, (std::vector<int>{0, 1}));
  EXPECT_EQ(blue.values, (std::vector<int>{0, 1}));
}

TEST(StagePlayDataTest, DisposeStopsTheGoalCountersButNotTheLaunchCounter) {
  StagePlayData data;
  Recorder red, green, blue, launch;
  auto a = red.Listen(data.redProgress), b = green.Listen(data.greenProgress),
       c = blue.Listen(data.blueProgress), d = launch.Listen(data.launchBallNum);
  data.Dispose();
  data.AddRed();
  data.AddGreen();
  data.AddBlue();
  // This write must still reach its subscriber, since Dispose ends only the goal counters'
  // deliveries.
  data.launchBallNum = data.launchBallNum + 1;
  EXPECT_EQ(red.values, std::vector<int>{0});
  EXPECT_EQ(green.values, std::vector<int>{0});
  EXPECT_EQ(blue.values, std::vector<int>{0});
  EXPECT_EQ(launch.values, (std::vector<int>{0, 1}));
  EXPECT_EQ(data.redProgress.Value(), 1);  // the count itself still moves
}

// All three questions need masterStage, so a caller must set it first or expect std::logic_error.
TEST(StagePlayDataTest, QuestionsWithoutARecordThrowInsteadOfReadingNothing) {
  StagePlayData data;
  EXPECT_THROW(data.CanLaunch(), std::logic_error);
  EXPECT_THROW(data.IsClear(), std::logic_error);
  EXPECT_THROW(data.GetInterval(), std::logic_error);
}
