// The rules of an attempt that the stage and the built-in player's simulation share: launches,
// leaving play, scoring.
#include "game/stage/StageRules.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using Master::MasterStage;

namespace {

std::shared_ptr<MasterStage> Record(int totalBall, int red, int green, int blue, float generateX = 0) {
  return std::make_shared<MasterStage>(1, -1, generateX, 0, totalBall, 1, red, green, blue, engine::Vec3{},
                                       engine::Vec3{}, engine::Vec3{});
}

/// Runs the launch step for `frames` frames of `dt` and returns the frames (from 0) in which a
/// ball left, each with its colour.
struct Launches {
  std::vector<int> frames;
  std::vector<ColorType> colors;
};
Launches RunLaunches(StagePlayData& data, int frames, float dt) {
  std::vector<ColorType> cycle;
  StageRules::FillColorCycle(*data.masterStage, cycle);
  int colorIdx = 0;
  float time = 0;
  Launches out;
  for (int f = 0; f < frames; ++f)
    StageRules::LaunchStep(data, cycle, colorIdx, time, dt, [&](ColorType c) {
      out.frames.push_back(f);
      out.colors.push_back(c);
    });
  EXPECT_EQ(colorIdx, static_cast<int>(out.frames.size()));
  EXPECT_EQ(data.launchBallNum.Value(), static_cast<int>(out.frames.size()));
  return out;
}

}  // namespace

TEST(StageRulesTest, TheCycleHoldsThePlayingColoursInRedGreenBlueOrder) {
  struct Case {
    int red, green, blue;
    std::vector<ColorType> cycle;
  };
  const Case cases[] = {
      {3, 0, 2, {ColorType::Red, ColorType::Blue}},
      {1, 1, 1, {ColorType::Red, ColorType::Green, ColorType::Blue}},
      {0, 4, 0, {ColorType::Green}},
      {-1, 0, 0, {}},
  };
  for (const Case& c : cases) {
    auto m = Record(-1, c.red, c.green, c.blue);
    std::vector<ColorType> cycle{ColorType::Blue, ColorType::Blue, ColorType::Blue, ColorType::Blue};
    StageRules::FillColorCycle(*m, cycle);
    EXPECT_EQ(cycle, c.cycle) << c.red << "/" << c.green << "/" << c.blue;
    for (ColorType color : {ColorType::Red, ColorType::Green, ColorType::Blue})
      EXPECT_EQ(StageRules::Plays(*m, color), StageRules::Target(*m, color) > 0);
  }
  EXPECT_EQ(StageRules::LaunchPosition(*Record(-1, 1, 0, 0, -3.5f)), (engine::Vec3{-3.5f, 30, 0}));
}

TEST(StageRulesTest, BallsLeaveOnTheIntervalAtMostOneAFrameTheRemainderDropped) {
  // Empty goals: 1 s between launches. With frames of 0.3 s a ball leaves every ceil(1 / 0.3) = 4
  // frames; carrying the 0.2 s below zero over would send the third at frame 7.
  StagePlayData slow;
  slow.masterStage = Record(-1, 10, 0, 0);
  EXPECT_EQ(RunLaunches(slow, 11, 0.3f).frames, (std::vector<int>{0, 4, 8}));

  // Full goals: 0.04 s, longer than a frame of 1/30 s: every other frame.
  StagePlayData fast;
  fast.masterStage = Record(-1, 2, 0, 0);
  fast.redProgress = 2;
  EXPECT_EQ(RunLaunches(fast, 7, 1.0f / 30).frames, (std::vector<int>{0, 2, 4, 6}));

  // An interval shorter than the frame: one a frame, never more.
  StagePlayData faster;
  faster.masterStage = Record(-1, 2, 0, 0);
  faster.redProgress = 2;
  EXPECT_EQ(RunLaunches(faster, 4, 0.1f).frames, (std::vector<int>{0, 1, 2, 3}));
}

TEST(StageRulesTest, ALimitedStageLaunchesItsTotalInTheCycleThenStopsCounting) {
  StagePlayData data;
  data.masterStage = Record(5, 3, 0, 2);
  data.redProgress = 3;
  data.blueProgress = 2;  // full goals: a launch every other frame
  Launches l = RunLaunches(data, 30, 1.0f / 30);
  EXPECT_EQ(l.colors, (std::vector<ColorType>{ColorType::Red, ColorType::Blue, ColorType::Red,
                                              ColorType::Blue, ColorType::Red}));

  // Once the total is out the countdown stands where it was.
  std::vector<ColorType> cycle{ColorType::Red};
  int colorIdx = 5;
  float time = 0.5f;
  bool launched = false;
  StageRules::LaunchStep(data, cycle, colorIdx, time, 1.0f / 30, [&](ColorType) { launched = true; });
  EXPECT_FALSE(launched);
  EXPECT_EQ(time, 0.5f);
  EXPECT_EQ(colorIdx, 5);
}

TEST(StageRulesTest, AStageWithNoPlayingColourLaunchesNothing) {
  // The stage table refuses such a record; one set by hand must not pick from an empty cycle.
  StagePlayData data;
  data.masterStage = Record(-1, 0, 0, 0);
  EXPECT_TRUE(RunLaunches(data, 5, 1.0f / 30).frames.empty());
}

TEST(StageRulesTest, ABallLeavesPlayBelowTheDeadLineOrOutOfLife) {
  struct Case {
    float y;
    float life;
    bool out;
  };
  const Case cases[] = {{-25.0f, 1, false}, {-25.001f, 1, true}, {0, 0.0f, true},
                        {0, -0.5f, true},   {0, 0.001f, false},  {40, 6, false}};
  for (const Case& c : cases)
    EXPECT_EQ(StageRules::IsOutOfPlay({3, c.y, 0}, c.life), c.out) << "y " << c.y << " life " << c.life;
}

TEST(StageRulesTest, OnlyABallOfTheGoalsColourScoresAndItIsCreditedToThatGoal) {
  const ColorType colors[] = {ColorType::Red, ColorType::Green, ColorType::Blue};
  for (ColorType ball : colors)
    for (ColorType goal : colors) EXPECT_EQ(StageRules::Scores(ball, goal), ball == goal);

  StagePlayData data;
  std::vector<std::string> told;
  std::vector<engine::Disposable> subscriptions;
  for (ColorType c : colors) {
    subscriptions.push_back(StageRules::Progress(data, c).Subscribe([&told, c](int v) {
      if (v > 0) told.push_back(std::to_string(static_cast<int>(c)) + ":" + std::to_string(v));
    }));
  }
  StageRules::Credit(data, ColorType::Blue);
  StageRules::Credit(data, ColorType::Red);
  StageRules::Credit(data, ColorType::Blue);
  EXPECT_EQ(told, (std::vector<std::string>{"2:1", "0:1", "2:2"}));
  EXPECT_EQ(&StageRules::Progress(data, ColorType::Green), &data.greenProgress);
}

TEST(StageRulesTest, TheBallsStillToLaunchFollowTheColourCycle) {
  struct Case {
    int total, red, green, blue, launched;
    int left[3];  ///< red, green, blue
  };
  const Case cases[] = {
      // Red, blue, red, blue, red, blue, red: seven balls.
      {7, 3, 0, 2, 0, {4, 0, 3}},
      {7, 3, 0, 2, 3, {2, 0, 2}},
      {7, 3, 0, 2, 6, {1, 0, 0}},
      {7, 3, 0, 2, 7, {0, 0, 0}},
      {7, 3, 0, 2, 9, {0, 0, 0}},
      {10, 1, 1, 1, 2, {3, 2, 3}},
      // No limit: nothing is counted as still to come.
      {-1, 3, 3, 3, 4, {0, 0, 0}},
  };
  for (const Case& c : cases) {
    auto m = Record(c.total, c.red, c.green, c.blue);
    const ColorType colors[] = {ColorType::Red, ColorType::Green, ColorType::Blue};
    for (int i = 0; i < 3; ++i)
      EXPECT_EQ(StageRules::StillToLaunch(*m, c.launched, colors[i]), c.left[i])
          << c.total << " balls, " << c.launched << " launched, colour " << i;
  }
}

TEST(StageRulesTest, AnAttemptIsDecidedAtTheClearOrWhenAClearIsOutOfReach) {
  using O = StageRules::Outcome;
  struct Case {
    const char* what;
    int total, red, blue;
    int launched, redScored, blueScored;
    StageRules::ColorCounts inPlay;
    O outcome;
  };
  const Case cases[] = {
      {"every goal full", 7, 3, 2, 5, 3, 2, {0, 0, 0}, O::Cleared},
      {"full without a limit", -1, 3, 2, 9, 3, 2, {1, 0, 1}, O::Cleared},
      {"no limit: never out of reach", -1, 3, 2, 50, 0, 0, {0, 0, 0}, O::Open},
      // Red needs 3: none scored, 2 in play, 2 still to launch of the 7 (red, blue, ...).
      {"within reach", 7, 3, 2, 3, 0, 0, {2, 0, 1}, O::Open},
      {"just within reach", 7, 3, 2, 3, 0, 0, {1, 0, 1}, O::Open},
      {"one red too few to come", 7, 3, 2, 3, 0, 0, {0, 0, 1}, O::Failed},
      {"blue out of reach, red full", 7, 3, 2, 6, 3, 0, {0, 0, 1}, O::Failed},
      {"the last ball gone, a goal short", 7, 3, 2, 7, 3, 1, {0, 0, 0}, O::Failed},
  };
  for (const Case& c : cases) {
    StagePlayData data;
    data.masterStage = Record(c.total, c.red, 0, c.blue);
    data.launchBallNum = c.launched;
    data.redProgress = c.redScored;
    data.blueProgress = c.blueScored;
    EXPECT_EQ(StageRules::Decide(data, c.inPlay), c.outcome) << c.what;
  }
}

TEST(StageRulesTest, TheBallsLostAreThoseLaunchedThatNeitherScoredNorAreInPlay) {
  StagePlayData data;
  data.masterStage = Record(20, 3, 3, 0);
  data.launchBallNum = 12;
  data.redProgress = 4;  // past its target: every one of them scored
  data.greenProgress = 2;
  EXPECT_EQ(StageRules::Lost(data, {1, 2, 0}), 3);
  EXPECT_EQ(StageRules::Lost(data, {3, 3, 0}), 0);
}
