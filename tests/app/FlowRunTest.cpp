// Whole runs of the executable, headless, replaying recorded paths through the game (tests/app/data,
// written anew by regenerate.sh there); they assert on the log's scene, state and result lines.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/app/AppRun.h"

namespace {

using apprun::DataPath;
using apprun::Lines;
using apprun::RunResult;
using apprun::RunTridrop;
using Strings = std::vector<std::string>;

const std::string TO_TITLE = "I <color=yellow>InitializeScene->TitleScene</color>";
const std::string TO_GAME = "I <color=yellow>TitleScene->GameScene</color>";
const std::string BACK_TO_TITLE = "I <color=yellow>GameScene->TitleScene</color>";
const std::string FIRST_START = "I <color=cyan> Change  -> StageStartState</color>";
const std::string TO_END = "I <color=cyan> Change StageStartState -> StageEndState</color>";
const std::string TO_START = "I <color=cyan> Change StageEndState -> StageStartState</color>";

/// The run's log lines of the scene and state changes and the results, in order.
Strings FlowLines(const RunResult& r) {
  Strings out;
  for (const std::string& line : Lines(r.out))
    if (line.find("<color=") != std::string::npos || line.rfind("I Stage ", 0) == 0) out.push_back(line);
  return out;
}

RunResult Replay(const std::string& input, const std::string& more) {
  RunResult r = RunTridrop("--headless --input " + DataPath(input) + " " + more);
  EXPECT_EQ(r.status, 0) << r.out;
  EXPECT_EQ(r.out.find("\nE "), std::string::npos) << "no errors: " << r.out;
  EXPECT_EQ(r.out.find("\nW "), std::string::npos) << "no warnings: " << r.out;
  return r;
}

std::string Short() { return "--stages " + DataPath("short_stages.json"); }

TEST(FlowRunTest, TheFirstStageClearedGoesOnToTheSecond) {
  RunResult r = Replay("stage1_to_stage2.jsonl", "--frames 430");
  EXPECT_EQ(
      FlowLines(r),
      (Strings{"I <color=yellow>->InitializeScene</color>", TO_TITLE, TO_GAME, FIRST_START, TO_END,
               "I Stage 1 CLEAR!: red 9/3, green 0/0, blue 0/0, balls 9, blocks 1, stars 3", TO_START}));
}

TEST(FlowRunTest, AFailedStageIsPlayedAgain) {
  RunResult r = Replay("retry.jsonl", Short() + " --frames 520");
  EXPECT_EQ(FlowLines(r),
            (Strings{"I <color=yellow>->InitializeScene</color>", TO_TITLE, TO_GAME, FIRST_START, TO_END,
                     "I Stage 1 FAILED: red 0/2, green 0/0, blue 0/0, balls 4, blocks 1", TO_START, TO_END,
                     "I Stage 1 CLEAR!: red 4/2, green 0/0, blue 0/0, balls 4, blocks 1, stars 3"}));
}

TEST(FlowRunTest, TheLastStageClearedLeadsToTheTitleAndANewGameBeginsAtStageOne) {
  RunResult r = Replay("last_stage.jsonl", Short() + " --frames 600");
  EXPECT_EQ(FlowLines(r),
            (Strings{"I <color=yellow>->InitializeScene</color>", TO_TITLE, TO_GAME, FIRST_START, TO_END,
                     "I Stage 1 CLEAR!: red 4/2, green 0/0, blue 0/0, balls 4, blocks 1, stars 3", TO_START,
                     TO_END, "I Stage 2 CLEAR!: red 4/2, green 0/0, blue 0/0, balls 4, blocks 2, stars 3",
                     BACK_TO_TITLE, TO_GAME, FIRST_START}));
}

TEST(FlowRunTest, EveryShippedStageCanBeClearedInOneRun) {
  // The built-in player's own run, recorded (regenerate.sh): replayed with nobody playing, the
  // same inputs clear every stage again, and the last one leads back to the title, where the
  // recorded Esc quits.
  RunResult r = Replay("shipped_run.jsonl", "--frames 60000");
  Strings results;
  for (const std::string& line : FlowLines(r))
    if (line.rfind("I Stage ", 0) == 0) results.push_back(line.substr(0, line.find(':')));
  Strings expected;
  for (int id : apprun::ShippedRun()) expected.push_back("I Stage " + std::to_string(id) + " CLEAR!");
  EXPECT_GE(expected.size(), 12u);
  EXPECT_EQ(results, expected) << r.out;
  ASSERT_FALSE(FlowLines(r).empty());
  EXPECT_EQ(FlowLines(r).back(), BACK_TO_TITLE) << "after the last stage: the title";
}

// Each case taps the ad button 30 frames into stage 1 of the short table (4 balls, no block
// moved, so the stage fails on its own) and, when an ad shows, its close button.
struct AdCase {
  const char* mode;
  const char* input;
  int blocks;             ///< blocks out when the stage ends: 2 only when the reward came
  bool pausedAtFrame300;  ///< the game still stands still (or stood so long that it is not over)
};

TEST(FlowRunTest, TheAdButtonStandsTheGameStillAndRewardsOnlyAWatchedAd) {
  const AdCase cases[] = {
      {"fill", "ad_granted.jsonl", 2, true},
      {"fill", "ad_closed_early.jsonl", 1, false},
      {"nofill", "ad_no_fill.jsonl", 1, false},
      {"fail", "ad_failed_show.jsonl", 1, false},
  };
  for (const AdCase& c : cases) {
    SCOPED_TRACE(c.input);
    const std::string mode = Short() + " --ads " + c.mode;
    // Without the pause, the stage ends by frame 250; a watched ad holds it for its five seconds.
    RunResult early = Replay(c.input, mode + " --frames 300");
    EXPECT_EQ(early.out.find("I Stage 1 ") == std::string::npos, c.pausedAtFrame300) << early.out;
    RunResult r = Replay(c.input, mode + " --frames 520");
    EXPECT_NE(r.out.find("I Stage 1 FAILED: red 0/2, green 0/0, blue 0/0, balls 4, blocks " +
                         std::to_string(c.blocks) + "\n"),
              std::string::npos)
        << r.out;
  }
}

TEST(FlowRunTest, AnSdkThatNeverStartsDelaysTheBootFiveSecondsAndTheAdButtonFailsAtOnce) {
  RunResult r = RunTridrop("--headless --input " + DataPath("ad_never_ready.jsonl") + " " + Short() +
                           " --ads never --frames 420");
  EXPECT_EQ(r.status, 0) << r.out;
  // Every line the game logged, whatever else the environment wrote on standard error.
  Strings lines;
  for (const std::string& line : Lines(r.out))
    if (line.rfind("I ", 0) == 0 || line.rfind("W ", 0) == 0 || line.rfind("E ", 0) == 0)
      lines.push_back(line);
  const Strings expected{
      "I <color=yellow>->InitializeScene</color>",
      "W The advertising SDK did not finish its start within 5 s; going on without ads.",
      TO_TITLE,
      TO_GAME,
      FIRST_START,
      TO_END,
      "I Stage 1 FAILED: red 0/2, green 0/0, blue 0/0, balls 4, blocks 1",
  };
  EXPECT_EQ(lines, expected) << r.out;
  // The boot waited its 150 frames: at frame 150 the title is not there yet.
  RunResult boot = RunTridrop("--headless " + Short() + " --ads never --frames 150");
  EXPECT_EQ(boot.out.find(TO_TITLE), std::string::npos) << boot.out;
}

TEST(FlowRunTest, EscapeInAStageAsksThenGoesToTheTitleAndOnTheTitleQuits) {
  // Esc at frame 100 in stage 1 asks, Esc at 110 stays, Esc at 120 asks again and Enter at 121
  // answers OK; Esc at frame 250 on the title, then a tap on play at frame 300 that a run still
  // going would take.
  const Strings inStage{"I <color=yellow>->InitializeScene</color>", TO_TITLE, TO_GAME, FIRST_START};
  EXPECT_EQ(FlowLines(Replay("esc.jsonl", "--frames 119")), inStage) << "asked twice, stayed";
  Strings left = inStage;
  left.push_back(BACK_TO_TITLE);
  EXPECT_EQ(FlowLines(Replay("esc.jsonl", "--frames 400")), left);
}

}  // namespace
