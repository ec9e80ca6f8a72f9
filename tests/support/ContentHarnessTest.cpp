// The content harness sets a stage's field up as it says, and says so when it cannot.
#include "tests/support/ContentHarness.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/scene/GalleryScene.h"
#include "game/scene/GameSceneManager.h"
#include "game/stage/BallManager.h"
#include "game/stage/BallPool.h"
#include "game/stage/Game.h"
#include "game/stage/GoalManager.h"
#include "game/stage/OperatableManager.h"
#include "game/stage/PlayField.h"

namespace {

using Goals = support::ContentHarness::Goals;

// Red and blue play, green does not; two blocks come out at the start.
std::shared_ptr<Master::MasterStage> Record() {
  return std::make_shared<Master::MasterStage>(7, -1, 2.0f, 7, -1, 2, 3, 0, 2, engine::Vec3{9, -9, 0},
                                               engine::Vec3{-9, -9, 0}, engine::Vec3{0, 5, 0});
}

// In the order red, green, blue, which the rows of the test and their indexes rely on.
std::vector<bool> ShownGoals() {
  GoalManager& g = *GoalManager::Instance();
  return {g.Red()->GetGameObject().ActiveSelf(), g.Green()->GetGameObject().ActiveSelf(),
          g.Blue()->GetGameObject().ActiveSelf()};
}

// One flag for each block in list order, so the comparison shows which blocks are out and not just
// how many.
std::vector<bool> BlocksOut() {
  std::vector<bool> out;
  for (const auto& b : OperatableManager::Instance()->operatableList) out.push_back(b->ActiveSelf());
  return out;
}

}  // namespace

TEST(ContentHarnessTest, TheFieldShowsTheGoalsAndBlocksAskedForWithPlayDataTheGoalsCredit) {
  struct Case {
    support::ContentHarness::Field field;
    std::vector<bool> goals;
    int blocks;
  };
  // The first row is the default field: the goals the record plays and, through -1, its own two
  // blocks.
  const Case cases[] = {
      {{}, {true, false, true}, 2},
      {{.goals = Goals::All, .blocks = 3}, {true, true, true}, 3},
      {{.goals = Goals::None, .blocks = 0}, {false, false, false}, 0},
  };
  for (const Case& c : cases) {
    engine::CaptureLogSink log;
    // A new harness for each row, since one enters a single stage. It is destroyed at the end of
    // the round, before the next one builds its engine.
    support::ContentHarness game;
    StagePlayData& data = game.EnterStage(Record(), c.field);
    EXPECT_EQ(ShownGoals(), c.goals);
    std::vector<bool> blocks(PlayField::OPERATABLE_COUNT, false);
    // Blocks come out from index 0 upwards, so 3 expects the first three flags set and the rest
    // clear.
    for (int i = 0; i < c.blocks; ++i) blocks[i] = true;
    EXPECT_EQ(BlocksOut(), blocks);
    // Only a goal that is shown gets the record's position.
    if (c.goals[2]) {
      EXPECT_EQ(GoalManager::Instance()->Blue()->GetTransform().Position(), (engine::Vec3{0, 5, 0}));
    }

    // Compares addresses: the caller must hold the very object that Game uses, or the progress
    // read below would not change.
    EXPECT_EQ(Game::Instance()->StagePlayData().get(), &data);
    EXPECT_EQ(data.masterStage->id, 7);
    EXPECT_EQ(data.masterStageId, 7);
    EXPECT_TRUE(BallManager::Instance()->IsActive());
    const BallPool& pool = BallManager::Instance()->BallPool();
    EXPECT_TRUE(pool.ActiveList().empty());
    // The harness stops waiting at this many balls or more, so only an exact count notices a pool
    // filled twice.
    EXPECT_EQ(pool.DeactiveList().size(), 100u) << "the boot's pool, filled once";
    // The ball starts at y -3, six units above the red goal at y -9, and has 90 frames to be
    // counted. With the goals hidden there is nothing to score in.
    if (c.goals[0]) {
      BallManager::Instance()->Generate({9, -3, 0}, ColorType::Red);
      EXPECT_TRUE(game.RunUntil([&] { return data.redProgress.Value() == 1; }, 90)) << "a ball into its goal";
    }
  }
}

// Each harness has a scope of its own because a second engine cannot be built while the first one
// runs.
TEST(ContentHarnessTest, AFieldThatCannotBeSetUpThrowsInsteadOfHangingOrPassing) {
  {
    support::ContentHarness game;
    // The table is read only after the field has loaded, so this failure comes from the lookup and
    // not from the loading.
    EXPECT_THROW(game.EnterStage(1000000), std::runtime_error) << "no such record";
  }
  {
    support::ContentHarness game;
    game.EnterStage(Record());
    EXPECT_THROW(game.EnterStage(Record()), std::logic_error) << "one field a harness";
  }
  {
    // The gallery in place of the boot's flow fills no pool.
    support::ContentHarness game;
    game.Boot();
    // Set between the boot and the first frame, as the game's flow starts in that frame.
    // EnterStage sees that the harness is booted and does not boot again.
    GameSceneManager::Instance()->firstScene = [] { return std::make_shared<GalleryScene>(); };
    try {
      game.EnterStage(Record());
      ADD_FAILURE() << "the field was entered without a pool";
    } catch (const std::runtime_error& e) {
      // The text is compared because a stage scene that never loads throws the same type.
      EXPECT_STREQ(e.what(), "Failed to set up the field: the boot never filled its pool of balls.");
    }
  }
}
