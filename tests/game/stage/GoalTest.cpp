/*
 * Drops balls from the pool onto goals, lets physics run and checks what the contact leads to:
 * progress in the shared play data, sounds by name, effects, and the ball's return to the pool. A
 * ball of the goal's colour leaves play and is then counted, while one of another colour stays in
 * play and gives a miss. Other tests take away the Game, its play data or the goals themselves to
 * show which results remain.
 */
#include "game/stage/Goal.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/reactive/Disposable.h"
#include "game/stage/GoalManager.h"
#include "tests/game/stage/PlayFieldFixture.h"

namespace {

class GoalTest : public PlayFieldFixture {
 protected:
  /// Drops a ball of `color` from 4.5 m above the red goal's top and lets it settle.
  Ball& Drop(ColorType color, int frames = 60) {
    // Half a unit off the goal's centre, so an effect placed at the goal's own position instead of
    // the contact point would be noticed.
    Ball& ball = manager->Generate({0.5f, -5, 0}, color);
    Frames(frames);
    return ball;
  }

  // Initialised after the base fixture is built, which MakeGoal needs.
  Goal& redGoal = MakeGoal(ColorType::Red, {0, -10, 0});
};

TEST_F(GoalTest, ABallOfTheGoalsColourIsScoredAtOnceWithASplashWhereItTouched) {
  // Both start at values the checks below reject, so the test fails if the subscription never
  // reports a score.
  int inPlayWhenCounted = -1;
  bool activeWhenCounted = true;
  Ball* dropped = nullptr;
  engine::Disposable watch = playData->redProgress.Subscribe([&](int v) {
    // Skips any report of the starting value, when no ball has been dropped and the pointer is
    // still null.
    if (v == 0) return;
    inPlayWhenCounted = static_cast<int>(pool->ActiveList().size());
    activeWhenCounted = dropped->GetGameObject().ActiveSelf();
  });
  // The pointer is set before any frame runs, because the callback reads it in the middle of a
  // contact.
  dropped = &manager->Generate({0.5f, -5, 0}, ColorType::Red);
  Frames(60);

  EXPECT_EQ(playData->redProgress.Value(), 1);
  EXPECT_EQ(playData->greenProgress.Value(), 0);
  EXPECT_EQ(playData->blueProgress.Value(), 0);
  EXPECT_EQ(inPlayWhenCounted, 0) << "out of play before it is counted";
  EXPECT_FALSE(activeWhenCounted);
  EXPECT_EQ(pool->DeactiveList().back(), dropped);
  EXPECT_EQ(played, (std::vector<std::string>{"GoalRed"}));
  std::vector<SplashEffect*> splashes = Splashes();
  ASSERT_EQ(splashes.size(), 1u);
  EXPECT_EQ(splashes[0]->plays, 1);
  engine::Vec3 at = splashes[0]->GetTransform().Position();
  EXPECT_NEAR(at.x, 0.5f, 0.05f);
  EXPECT_NEAR(at.y, -9.5f, 0.05f) << "on the goal's top face";
  EXPECT_NEAR(at.z, 0, 0.05f);
  // The callback refers to locals of this test, so the subscription ends before they do.
  watch.Dispose();
}

TEST_F(GoalTest, ABallOfAnotherColourBouncesOffUncountedWithAMissNotTheGoalsChime) {
  Ball& ball = Drop(ColorType::Green);
  EXPECT_TRUE(ball.GetGameObject().ActiveSelf());
  EXPECT_EQ(pool->ActiveList().size(), 1u);
  // The goal's top is at -9.5 and the ball's centre rests 0.5 above it.
  EXPECT_NEAR(ball.GetTransform().Position().y, -9.0f, 0.05f) << "resting on the goal";
  EXPECT_EQ(playData->redProgress.Value() + playData->greenProgress.Value() + playData->blueProgress.Value(),
            0);
  EXPECT_EQ(played, (std::vector<std::string>{"Wrong"})) << "one contact while it rests";
  EXPECT_TRUE(Splashes().empty());
  std::vector<SplashEffect*> puffs = Effects("EffWrong");
  ASSERT_EQ(puffs.size(), 1u);
  EXPECT_EQ(puffs[0]->plays, 1);
  engine::Vec3 at = puffs[0]->GetTransform().Position();
  EXPECT_NEAR(at.x, 0.5f, 0.05f) << "where it touched";
  EXPECT_NEAR(at.y, -9.5f, 0.05f);
  EXPECT_LT(at.z, 0.0f) << "before the goal, on the camera's side, not hidden in it";
}

TEST_F(GoalTest, EachColourScoresOnItsOwnCounterAndSound) {
  struct Case {
    ColorType color;
    const char* sound;
    // A pointer to member lets one loop read a different counter for each row.
    engine::ObservableInt StagePlayData::*counter;
  };
  const Case cases[] = {
      {ColorType::Red, "GoalRed", &StagePlayData::redProgress},
      {ColorType::Green, "GoalGreen", &StagePlayData::greenProgress},
      {ColorType::Blue, "GoalBlue", &StagePlayData::blueProgress},
  };
  // Switched off so that the red row is scored by the goal it makes itself; the three goals stand
  // at x = 20, 40 and 60.
  redGoal.GetGameObject().SetActive(false);
  float x = 20;
  for (const Case& c : cases) {
    MakeGoal(c.color, {x, -10, 0});
    // Without this the list would still hold the previous row's sound and the exact comparison
    // would fail.
    played.clear();
    manager->Generate({x, -5, 0}, c.color);
    Frames(60);
    EXPECT_EQ(((*playData).*(c.counter)).Value(), 1) << c.sound;
    EXPECT_EQ(played, (std::vector<std::string>{c.sound}));
    x += 20;
  }
  EXPECT_FALSE(manager->ExistActive());
}

TEST_F(GoalTest, ABallArrivingAfterTheTargetIsStillCounted) {
  stage->red = 1;
  playData->AddRed();  // the red target is reached
  Drop(ColorType::Red);
  // One from AddRed and one from the ball: progress is not capped at the target of 1.
  EXPECT_EQ(playData->redProgress.Value(), 2);
  EXPECT_FALSE(manager->ExistActive());
}

TEST_F(GoalTest, AnObstacleDraggedAgainstAGoalSoundsTheGoalOnEachNewContact) {
  engine::GameObject& block = MakeBlock({10, -10, 0});
  Frames(1);
  const engine::Vec3 touching{4.9f, -10, 0}, away{10, -10, 0};
  // Sounds add up over the rounds, so the expected count grows with them: 1, then 2.
  int expected = 0;
  for (int round = 0; round < 2; ++round) {
    block.GetTransform().SetPosition(touching);
    Frames(10);
    ++expected;
    EXPECT_EQ(Played("GoalRed"), expected) << "round " << round;
    EXPECT_EQ(Played("Operatable"), expected) << "the block knocks too";
    block.GetTransform().SetPosition(away);
    // The frames apart end the contact, which makes the next touch a new one; ten frames of
    // touching count once.
    Frames(3);
  }
  EXPECT_EQ(playData->redProgress.Value(), 0);
}

TEST_F(GoalTest, WithoutAGameTheBallIsScoredButCreditedToNobody) {
  engine::Destroy(game->GetGameObject());
  // The frame after Destroy lets the Game go before the ball is dropped.
  Frames(1);
  Ball& ball = Drop(ColorType::Red);
  EXPECT_FALSE(ball.GetGameObject().ActiveSelf());
  // The fixture still holds the play data, so it can show that nothing was added.
  EXPECT_EQ(playData->redProgress.Value(), 0);
  EXPECT_EQ(played, (std::vector<std::string>{"GoalRed"}));
}

TEST_F(GoalTest, AGameWithoutPlayDataLogsTheLostCreditAndStillSounds) {
  // Only the Game's reference is cleared; the Game itself remains, which sets this case apart from
  // the one without a Game.
  game->SetStagePlayData(nullptr);
  Drop(ColorType::Red);
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error,
                           "Goal: Failed to credit a ball to the goal: Game holds no stage play data."));
  EXPECT_EQ(played, (std::vector<std::string>{"GoalRed"}));
}

TEST_F(GoalTest, HiddenGoalsTakeNoContacts) {
  auto& holder = engine::GameObject::Create("Goals");
  auto& goals = holder.AddComponent<GoalManager>();
  goals.red = &redGoal;
  // Green and blue stand well to the side, so only the hidden red goal lies under the drop.
  goals.green = &MakeGoal(ColorType::Green, {20, -10, 0});
  goals.blue = &MakeGoal(ColorType::Blue, {40, -10, 0});
  goals.HideAll();
  for (const engine::Ref<Goal>& g : {goals.Red(), goals.Green(), goals.Blue()})
    EXPECT_FALSE(g->GetGameObject().ActiveSelf());
  Ball& ball = Drop(ColorType::Red);
  EXPECT_LT(ball.GetTransform().Position().y, -10.0f) << "fell through where the goal stood";
  EXPECT_TRUE(played.empty());
  EXPECT_EQ(playData->redProgress.Value(), 0);
}

}  // namespace
