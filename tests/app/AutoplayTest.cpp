// The built-in player on the shipped content in this process, set up as the headless app: the frames
// each clear of its run takes, that doing nothing clears no stage, and its planning copy's match.
#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/AppInput.h"
#include "app/InputReplay.h"
#include "engine/core/Engine.h"
#include "engine/core/EngineSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/autoplay/AutoPlayer.h"
#include "game/autoplay/PlaySimulation.h"
#include "game/facade/GameFacade.h"
#include "game/facade/PlaySnapshot.h"
#include "game/master/MasterManager.h"
#include "game/scene/GameScene.h"
#include "game/scene/GameSceneManager.h"
#include "game/scene/TitleScene.h"
#include "game/stage/BallManager.h"
#include "game/stage/StageStartState.h"
#include "tests/app/AppRun.h"
#include "tests/support/ContentHarness.h"
#include "tests/support/GameInput.h"
#include "tests/support/RankCorrelation.h"
#include "tests/support/StageAttempt.h"

namespace {

constexpr long FRAME_LIMIT = 30L * 60 * 15;
// The whole shipped run, with room to spare.
constexpr long RUN_FRAME_LIMIT = 30L * 60 * 90;
// The least rank correlation of the stages' order in the table and the player's frames to clear.
constexpr double MIN_RISE = 0.5;

/// The headless app's engine, with the player, a replay of its run or nobody at the input step.
class Game {
 public:
  explicit Game(engine::InputSource* input)
      : harness_({.input = support::GameInput({input}), .services = support::AppServices()}) {
    harness_.Boot();
  }

  engine::Engine& Engine() { return harness_.Engine(); }
  static GameScene* Scene() {
    engine::Ref<GameSceneManager> m = GameSceneManager::Instance();
    return m ? dynamic_cast<GameScene*>(m->CurrentScene()) : nullptr;
  }
  static BaseGameState* State() {
    GameScene* g = Scene();
    return g && g->StateMachine() ? g->StateMachine()->CurrentState() : nullptr;
  }
  static bool InStart() { return dynamic_cast<StageStartState*>(State()) != nullptr; }
  static bool ResultShown() { return GameFacade::Read().stage == GameFacade::Stage::Result; }
  static StagePlayData& Data() { return *Scene()->StagePlayData(); }

  /// Runs frames until `done` holds; false when it never did within `limit`.
  bool RunUntil(const std::function<bool()>& done, long limit = FRAME_LIMIT) {
    for (long i = 0; i < limit; ++i) {
      if (done()) return true;
      harness_.Engine().Frame();
    }
    return done();
  }

  engine::CaptureLogSink log;

 private:
  support::ContentHarness harness_;
};

struct Attempt {
  int stage = 0;
  bool cleared = false;
  long framesToClear = 0;      ///< from the attempt's first launch to the frame its goals were all full
  long framesToDecision = 0;   ///< from the attempt's first launch to the frame it was decided
  long decisionToResult = -1;  ///< from then to the frame the result view showed
};

/// The player's whole run of the shipped table, each attempt: its recording (the one FlowRunTest
/// replays, which AutoplayRunTest's live run makes anew) replayed here, frame for frame the same
/// play without the cost of its planning, until the run is back at the title. Replayed once for
/// the tests that read it.
const std::vector<Attempt>& TheShippedRun() {
  static const std::vector<Attempt> attempts = [] {
    app::InputReplay replay = app::InputReplay::Load(apprun::DataPath("shipped_run.jsonl"));
    Game game(&replay);
    std::vector<Attempt> out;
    bool inAttempt = false, sawClear = false, sawDecision = false;
    long firstLaunch = -1, decidedAt = 0;
    auto backAtTitle = [&] {
      return !out.empty() && dynamic_cast<TitleScene*>(GameSceneManager::Instance()->CurrentScene());
    };
    for (long f = 0; f < RUN_FRAME_LIMIT && !backAtTitle(); ++f) {
      game.Engine().Frame();
      const long now = static_cast<long>(game.Engine().FrameCount());
      if (!Game::Scene() || !Game::Scene()->StagePlayData()) {
        inAttempt = false;
        continue;
      }
      if (Game::InStart() && !inAttempt) {
        inAttempt = true;
        sawClear = sawDecision = false;
        firstLaunch = -1;
        out.push_back({Game::Data().masterStage->id, false, 0});
      }
      if (!inAttempt) continue;
      if (firstLaunch < 0 && Game::Data().launchBallNum.Value() > 0) firstLaunch = now;
      if (!sawClear && Game::Data().IsClear()) {
        sawClear = true;
        out.back().cleared = true;
        out.back().framesToClear = now - firstLaunch;
      }
      if (!sawDecision && Game::Data().decided) {
        sawDecision = true;
        decidedAt = now;
        out.back().framesToDecision = now - firstLaunch;
      }
      if (Game::ResultShown()) {
        inAttempt = false;
        if (sawDecision) out.back().decisionToResult = now - decidedAt;
      }
    }
    EXPECT_TRUE(backAtTitle()) << "the run never came back to the title";
    return out;
  }();
  return attempts;
}

TEST(AutoplayTest, EveryShippedStagesResultShowsWithinASecondAndAHalfOfItsDecision) {
  const std::vector<Attempt>& run = TheShippedRun();
  ASSERT_FALSE(run.empty());
  for (const Attempt& a : run) {
    SCOPED_TRACE("stage " + std::to_string(a.stage));
    EXPECT_GE(a.decisionToResult, 0) << "no decision before the result";
    EXPECT_LE(a.decisionToResult, 45) << "45 frames at 30 a second";
    EXPECT_LE(a.framesToDecision, a.framesToClear) << "a clear is decided in the frame it comes";
    std::printf("stage %d: decided after %ld frames, result %ld frames later\n", a.stage, a.framesToDecision,
                a.decisionToResult);
  }
}

TEST(AutoplayTest, ThePlayersFramesToClearRiseAlongTheTableAndDoingNothingClearsNoStage) {
  // What the built-in player needs, stage by stage; its run clears each at its first attempt.
  std::map<int, long> playerFrames;
  std::vector<double> order, frames;
  for (const Attempt& a : TheShippedRun()) {
    EXPECT_TRUE(a.cleared) << "stage " << a.stage << " failed";
    EXPECT_FALSE(playerFrames.contains(a.stage)) << "stage " << a.stage << " played twice";
    playerFrames[a.stage] = a.framesToClear;
    order.push_back(static_cast<double>(order.size()));
    frames.push_back(static_cast<double>(a.framesToClear));
    std::printf("stage %d: cleared by the built-in player in %ld frames\n", a.stage, a.framesToClear);
    ::testing::Test::RecordProperty("stage_" + std::to_string(a.stage) + "_frames",
                                    std::to_string(a.framesToClear));
  }
  // A copy: each boot below reads the table anew.
  const std::vector<std::shared_ptr<Master::MasterStage>> table =
      Master::MasterManager::Instance().Stage().GetAll();
  ASSERT_EQ(playerFrames.size(), table.size());
  // Harder stages take the player longer: along the table the frames rise, breathers and all.
  const double rise = support::Spearman(order, frames);
  std::printf("rank correlation of table order and frames to clear: %.3f\n", rise);
  EXPECT_GE(rise, MIN_RISE);

  for (const auto& shipped : table) {
    SCOPED_TRACE("stage " + std::to_string(shipped->id));
    support::AttemptOptions nobody{.player = std::nullopt};
    // No limit: the stage goes on until it is cleared, which must not come in three times what
    // the player needed. With a limit, every ball is played out and the result comes.
    if (shipped->totalBall < 0) nobody.frameLimit = 3 * playerFrames[shipped->id];
    const support::AttemptResult r = support::PlayAttempt(shipped->id, nobody);
    EXPECT_FALSE(r.cleared) << "cleared with no input in " << r.framesToClear << " frames";
    if (shipped->totalBall > 0) {
      EXPECT_FALSE(r.timedOut) << "no result";
    }
  }
}

/// Takes a snapshot at the input step of the next frame, where the player takes its own.
class SnapshotProbe : public engine::EngineSystem {
 public:
  bool take = false;
  std::optional<PlaySnapshot> snapshot;
  void OnInput() override {
    if (!take) return;
    take = false;
    snapshot = GameFacade::Snapshot();
  }
};

TEST(AutoplayTest, ThePlanningCopyOfAStageInPlayFollowsTheGameFrameForFrame) {
  AutoPlayer player;
  Game game(&player);
  SnapshotProbe& probe = game.Engine().AddSystem(std::make_unique<SnapshotProbe>());
  // Stage 4 well under way: two colours, blocks placed, a stream of balls on the way down.
  ASSERT_TRUE(game.RunUntil([] { return Game::InStart() && Game::Data().masterStage->id == 4; }));
  ASSERT_TRUE(game.RunUntil([] { return BallManager::Instance()->BallPool().ActiveList().size() >= 4; }));
  probe.take = true;
  game.Engine().Frame();
  ASSERT_TRUE(probe.snapshot);
  const PlaySnapshot& s = *probe.snapshot;
  ASSERT_GE(s.balls.size(), 4u);
  PlaySimulation sim(s, PlaySimulation::CurrentLayout(s), s.balls, true);
  sim.Frame();  // the frame the snapshot was taken in

  auto real = [&](std::size_t i) -> const Ball* {
    for (const engine::Ref<Ball>& ref : BallManager::Instance()->BallPool().ActiveList())
      if (ref.Get() && ref.Get()->Id().Packed() == s.balls[i].object) return ref.Get();
    return nullptr;
  };
  const int scoredBefore = Game::Data().redProgress.Value() + Game::Data().greenProgress.Value();
  float worst = 0;
  int compared = 0;
  for (int f = 1; f < 60; ++f) {
    game.Engine().Frame();
    sim.Frame();
    for (std::size_t i = 0; i < s.balls.size(); ++i) {
      const Ball* b = real(i);
      // The same ball while it is still the one of the snapshot (its object is not launched anew).
      const bool inPlay = b && b->DeadTime() <= s.balls[i].life;
      ASSERT_EQ(inPlay, sim.Balls()[i].inPlay) << "ball " << i << " at frame " << f;
      if (!inPlay) continue;
      worst = std::max(worst, (b->GetTransform().Position() - sim.BallPosition(i)).Length());
      ++compared;
    }
  }
  EXPECT_GT(compared, 100);
  // Same bodies, same steps: the copy matches to the last digits (it did to the bit when written).
  EXPECT_LT(worst, 1e-4f) << "the copy drifted from the game";
  const int scoredAfter = Game::Data().redProgress.Value() + Game::Data().greenProgress.Value();
  // Scores by the balls of the snapshot and by those launched since, alike in both.
  EXPECT_EQ(sim.Scored(ColorType::Red) + sim.Scored(ColorType::Green), scoredAfter - scoredBefore);
}

}  // namespace
